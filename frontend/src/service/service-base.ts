/** The maker's web service, set at build time (config/service.json, or TARNEL_SERVICE_BASE when building). */
export const SERVICE_BASE: string = import.meta.env.VITE_TARNEL_SERVICE_BASE as string;

/** No service call may leave a button waiting longer than this. */
export const SERVICE_TIME_LIMIT_MS = 15_000;

export function serviceUrl(path: string): string {
  return SERVICE_BASE.replace(/\/+$/, '') + path;
}

/** The public speed-test service, set at build time; any service whose "/__down" answers with as many bytes as `bytes` asks for. */
export const SPEED_ENDPOINT: string =
  (import.meta.env.VITE_TARNEL_SPEED_ENDPOINT as string | undefined) || 'https://speed.cloudflare.com';

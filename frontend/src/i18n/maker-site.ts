/** The maker's web address shown in the about line; fixed at build time. */
export const makerSite: string = (import.meta.env.VITE_TARNEL_SITE as string | undefined) || 'tarnel.app';

/** The makers' public warranty and support pages, fixed at build time. */
export const WARRANTY_PAGES = {
  apple: 'https://checkcoverage.apple.com/',
  lenovo: 'https://pcsupport.lenovo.com/warrantylookup',
  dell: 'https://www.dell.com/support/home/',
  hp: 'https://support.hp.com/checkwarranty',
  asus: 'https://www.asus.com/support/warranty-status-inquiry/',
  acer: 'https://www.acer.com/support',
  microsoft: 'https://account.microsoft.com/devices',
  msi: 'https://www.msi.com/support',
} as const;

const ring = 'M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z';

/** One stroked path per icon on a 24 by 24 grid. */
export const iconPaths = {
  check: 'M5 12.5l4.5 4.5L19 7.5',
  home: 'M3 11l9-7 9 7M5 9.5V20h5v-6h4v6h5V9.5',
  report: 'M6 3h8l5 5v13H6zM14 3v5h5M9 13h7M9 17h7',
  sell: 'M3 3h8l10 10-8 8L3 11zM7.5 7.5h.01',
  user: 'M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM4 21a8 8 0 0 1 16 0',
  gear: 'M10.3 5.2L10.5 2.6L13.5 2.6L13.7 5.2A7 7 0 0 1 15.6 6L17.6 4.3L19.7 6.4L18 8.4A7 7 0 0 1 18.8 10.3L21.4 10.5L21.4 13.5L18.8 13.7A7 7 0 0 1 18 15.6L19.7 17.6L17.6 19.7L15.6 18A7 7 0 0 1 13.7 18.8L13.5 21.4L10.5 21.4L10.3 18.8A7 7 0 0 1 8.4 18L6.4 19.7L4.3 17.6L6 15.6A7 7 0 0 1 5.2 13.7L2.6 13.5L2.6 10.5L5.2 10.3A7 7 0 0 1 6 8.4L4.3 6.4L6.4 4.3L8.4 6A7 7 0 0 1 10.3 5.2zM15 12a3 3 0 1 1-6 0 3 3 0 0 1 6 0z',
  laptop: 'M4 5h16v10H4zM2 19h20',
  phone: 'M8 2h8a2 2 0 0 1 2 2v16a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2zM11 18h2',
  vr: 'M4 8h16a1 1 0 0 1 1 1v6a1 1 0 0 1-1 1h-5l-3-3-3 3H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1z',
  fan: 'M12 12h.01M12 10c0-4 1-7 4-7 2 0 3 2 2 4-1 1.5-3 2.5-6 3zM14 12c4 0 7 1 7 4 0 2-2 3-4 2-1.5-1-2.5-3-3-6zM12 14c0 4-1 7-4 7-2 0-3-2-2-4 1-1.5 3-2.5 6-3zM10 12c-4 0-7-1-7-4 0-2 2-3 4-2 1.5 1 2.5 3 3 6z',
  warn: `${ring}M12 7.5v5M12 16.5h.01`,
  na: `${ring}M8 12h8`,
  info: `${ring}M12 11v5.5M12 7.5h.01`,
  err: `${ring}M9 9l6 6M15 9l-6 6`,
  chev: 'M9 6l6 6-6 6',
  back: 'M19 12H5M11 6l-6 6 6 6',
  refresh: 'M20 11a8 8 0 0 0-14.5-4.5L4 8M4 4v4h4M4 13a8 8 0 0 0 14.5 4.5L20 16M20 20v-4h-4',
  print: 'M7 9V3h10v6M7 17H4V9h16v8h-3M7 14h10v7H7z',
  clock: `${ring}M12 7v5l3 2`,
  trash: 'M4 7h16M10 7V4h4v3M6 7l1 14h10l1-14M10 11v6M14 11v6',
  keyboard: 'M3 6h18v12H3zM7 10h.01M11 10h.01M15 10h.01M7 14h10',
  speaker: 'M4 9h4l5-4v14l-5-4H4zM16.5 9a4 4 0 0 1 0 6M19 6.5a8 8 0 0 1 0 11',
  mic: 'M12 3a3 3 0 0 1 3 3v5a3 3 0 0 1-6 0V6a3 3 0 0 1 3-3zM5 11a7 7 0 0 0 14 0M12 18v3',
  camera: 'M4 7h3l2-3h6l2 3h3a1 1 0 0 1 1 1v11a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V8a1 1 0 0 1 1-1zM12 17a4 4 0 1 0 0-8 4 4 0 0 0 0 8z',
  pointer: 'M5 3l13 6.5-5.5 2-2 5.5zM13 13l5 5',
  self: 'M9 11V5a2 2 0 0 1 4 0v5M13 10a2 2 0 0 1 4 0v2M17 12a2 2 0 0 1 4 0v3a7 7 0 0 1-7 7h-1a7 7 0 0 1-5.6-2.8L4 16a2 2 0 0 1 3-2.6L9 15',
  share: 'M18 8a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM6 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM18 22a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM8.6 13.5l6.8 4M15.4 6.5l-6.8 4',
  shield: 'M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z',
  cpu: 'M7 7h10v10H7zM10 10h4v4h-4zM9 3v4M15 3v4M9 17v4M15 17v4M3 9h4M3 15h4M17 9h4M17 15h4',
  memory: 'M3 7h18v9H3zM7 10v3M12 10v3M17 10v3M6 16v3M10 16v3M14 16v3M18 16v3',
  gpu: 'M2 6h20v11H2zM4 20h4M8 11.5a2.5 2.5 0 1 0 5 0 2.5 2.5 0 0 0-5 0zM16 10h3M16 13h3',
  display: 'M3 4h18v12H3zM8 20h8M12 16v4',
  disk: 'M3 13l3-8h12l3 8v6H3zM3 13h18M7 16h.01M11 16h2',
  battery: 'M3 7h15v10H3zM21 10v4M6 10v4M9 10v4',
  wifi: 'M2 8.5a15 15 0 0 1 20 0M5 12a10 10 0 0 1 14 0M8.5 15.5a5 5 0 0 1 7 0M12 19h.01',
  gauge: 'M4.5 19a9 9 0 1 1 15 0M12 15l4-5',
  bolt: 'M13 2L4 14h7l-1 8 9-12h-7z',
  activity: 'M3 12h4l3-8 4 16 3-8h4',
  apps: 'M4 4h6v6H4zM14 4h6v6h-6zM4 14h6v6H4zM14 14h6v6h-6z',
  power: 'M12 3v9M6.3 6.3a8 8 0 1 0 11.4 0',
  chart: 'M4 4v16h16M8 16v-4M12 16V8M16 16v-6',
  lock: 'M5 11h14v10H5zM8 11V7a4 4 0 0 1 8 0v4',
  sparkle: 'M12 3l1.8 5.2L19 10l-5.2 1.8L12 17l-1.8-5.2L5 10l5.2-1.8zM19 17l.7 1.8 1.8.7-1.8.7L19 22l-.7-1.8-1.8-.7 1.8-.7z',
  fwd: 'M5 12h14M13 6l6 6-6 6',
  menu: 'M4 6h16M4 12h16M4 18h16',
  x: 'M6 6l12 12M18 6L6 18',
  copy: 'M9 9h11v11H9zM5 15H4V4h11v1',
} as const;

export type IconName = keyof typeof iconPaths;

export function iconPath(name: string): string {
  return Object.hasOwn(iconPaths, name) ? iconPaths[name as IconName] : '';
}

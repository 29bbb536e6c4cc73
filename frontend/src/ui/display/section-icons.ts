/** Icon of an inventory section, by its id. */
export const SECTION_ICONS: Readonly<Record<string, string>> = {
  system: 'laptop',
  cpu: 'cpu',
  memory: 'memory',
  gpu: 'gpu',
  display: 'display',
  storage: 'disk',
  camera: 'camera',
  audio: 'speaker',
  network: 'wifi',
  battery: 'battery',
  internal: 'disk',
};

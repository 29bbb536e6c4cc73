export type DiskTier = 'hdd' | 'sata' | 'nvme3' | 'nvme4';

export function diskTier(readMbs: number): DiskTier {
  if (readMbs < 250) return 'hdd';
  if (readMbs < 700) return 'sata';
  if (readMbs < 4000) return 'nvme3';
  return 'nvme4';
}

export type DiskTier = 'hdd' | 'sata' | 'nvme3' | 'nvme4';

/** The speed class of a read speed; a disk the system reports as a hard disk stays at the HDD level, so the two never disagree. */
export function diskTier(readMbs: number, kind?: string): DiskTier {
  if (kind === 'hdd' || readMbs < 250) return 'hdd';
  if (readMbs < 700) return 'sata';
  if (readMbs < 4000) return 'nvme3';
  return 'nvme4';
}

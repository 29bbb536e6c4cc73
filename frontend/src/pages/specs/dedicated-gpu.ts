import type { GpuInfo } from '../../bridge/records';

const DEDICATED = ['nvidia', 'radeon rx', 'arc a'];

export function dedicatedGpu(gpus: GpuInfo[]): GpuInfo | null {
  return gpus.find((g) => DEDICATED.some((d) => g.name.toLowerCase().includes(d))) ?? null;
}

export function shortGpuName(name: string): string {
  return name.replaceAll('NVIDIA GeForce ', '').replaceAll('Laptop GPU', '').trim();
}

export function adapterColour(name: string): string {
  const n = name.toLowerCase();
  if (n.includes('nvidia')) return '#16a34a';
  if (n.includes('amd') || n.includes('radeon')) return '#dc2626';
  return '#2563eb';
}

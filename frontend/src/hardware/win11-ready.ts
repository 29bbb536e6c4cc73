import type { Win11Readiness } from '../bridge/records';

/** An unreadable Secure Boot or processor verdict does not block readiness. */
export function win11Ready(w: Win11Readiness): boolean {
  return w.tpm2 && w.secure_boot !== false && w.uefi && w.cpu_ok !== false && w.ram_ok && w.disk_ok;
}

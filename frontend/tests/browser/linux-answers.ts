import { windowsAnswers } from './mock-bridge';

const unknown = (id: string, detail = '') => ({ id, status: 'unknown', detail, source: 'auto' });

/** What the readers answer where their system programs are missing, as on this Linux machine. */
export const NOTHING_READ: Record<string, unknown> = {
  device_info: { ...(windowsAnswers().device_info as object), serial_masked: null },
  win_extra: null,
  hardware_details: { sections: [], disk_health: '', disk_health_detail: '', driver_issues: [], has_camera: false, has_mic: true, has_speaker: true },
  system_crashes: { days: 90, ok: false, since_ms: null, system: 0, power: null, hw: null, app: 0, recent: [], top_apps: [] },
  list_apps: [],
  startup_items: [],
  security_checks: [
    unknown('entra_ad', 'dsregcmd_unavailable'),
    unknown('mdm', 'enrollments_unavailable'),
    unknown('bitlocker', 'not_supported'),
    unknown('defender'),
    unknown('firewall'),
  ],
  software_updates: { os_updates: [], apps: [], cli_packages: 0, sources: [] },
  full_serial: null,
};

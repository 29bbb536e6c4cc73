import { hostInvoke, isNative } from './host';
import type { DeviceInfo } from './records';

/** Opens an address in the system's handler (a new tab in a browser); failures are ignored. */
export function openUrl(url: string): Promise<void> {
  if (!isNative) {
    window.open(url, '_blank', 'noopener');
    return Promise.resolve();
  }
  return hostInvoke('host.opener.open_url', { url }).then(
    () => undefined,
    () => undefined,
  );
}

export function setFullscreen(value: boolean): Promise<void> {
  if (!isNative) return Promise.resolve();
  return hostInvoke('host.window.set_fullscreen', { label: 'main', value }).then(
    () => undefined,
    () => undefined,
  );
}

/** The saved path (the name in a browser), or null when saving failed. */
export function saveToDownloads(name: string, content: string): Promise<string | null> {
  if (isNative) return hostInvoke<string>('save_to_downloads', { name, content }).catch(() => null);
  const url = URL.createObjectURL(new Blob([content], { type: 'text/csv;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
  return Promise.resolve(name);
}

export function isIpad(device: DeviceInfo | null | undefined): boolean {
  return device?.platform === 'ios' && device.model.startsWith('iPad');
}

/** The host's version; "dev" outside the native window. */
export function appVersion(): Promise<string> {
  return isNative ? hostInvoke<string>('host.app.version') : Promise.resolve('dev');
}

export function restartApp(): Promise<void> {
  return isNative ? hostInvoke<void>('host.process.restart') : Promise.resolve(location.reload());
}

import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { loadDictionaries } from '../support/dictionaries';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const invoke = vi.fn<(name: string) => Promise<unknown>>();
let UpdateBox: typeof import('../../../src/pages/settings/update-box').UpdateBox;
let setLang: typeof import('../../../src/i18n/lang').setLang;

beforeAll(async () => {
  window.__TARNEL__ = { invoke };
  vi.resetModules();
  ({ UpdateBox } = await import('../../../src/pages/settings/update-box'));
  ({ setLang } = await import('../../../src/i18n/lang'));
  await loadDictionaries();
});

// The settings page's update box after a check the host failed with `error`, in `lang`.
async function afterFailedCheck(error: string, lang: 'en' | 'vi'): Promise<string> {
  invoke.mockImplementation(async (name) => {
    if (name === 'host.updater.check') throw error;
    return '0.3.3';
  });
  setLang(lang);
  const host = document.createElement('div');
  document.body.append(host);
  const root = createRoot(host);
  await act(async () => root.render(<UpdateBox />));
  await act(async () => host.querySelector('button')!.click());
  // The first check loads the updater's module, which a transform may still be busy with.
  await vi.waitFor(() => expect(host.querySelector('[data-update]')?.getAttribute('data-update')).not.toBe('checking'));
  const text = host.textContent ?? '';
  act(() => root.unmount());
  host.remove();
  return text;
}

describe('a failed update check', () => {
  // Error texts as the host's updater begins them.
  it.each([
    ['unreachable: the update manifest could not be read: Connection refused', 'en',
      "Couldn't check for updates: the update address couldn't be reached."],
    ['server error: the update manifest could not be read: the server answered with status 500', 'en',
      "Couldn't check for updates: the update server answered with an error."],
    ['not a manifest: the update manifest is not JSON', 'en',
      "Couldn't check for updates: the update server's answer isn't valid update information."],
    ["this program's version x is not a version", 'en', "Couldn't check for updates."],
    ['unreachable: timed out', 'vi', 'Không kiểm tra được bản mới: không kết nối được địa chỉ cập nhật.'],
    ['server error: status 500', 'vi', 'Không kiểm tra được bản mới: máy chủ cập nhật báo lỗi.'],
    ['not a manifest: not JSON', 'vi',
      'Không kiểm tra được bản mới: máy chủ cập nhật trả về thông tin cập nhật không hợp lệ.'],
  ])('%s reads, in %s, as what it was', async (error, lang, shown) => {
    const text = await afterFailedCheck(error, lang as 'en' | 'vi');
    expect(text).toContain(shown);
    if (!error.startsWith('unreachable')) expect(text).not.toContain(lang === 'en' ? "couldn't be reached" : 'không kết nối');
  });
});

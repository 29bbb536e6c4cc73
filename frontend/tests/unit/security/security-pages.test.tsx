import { describe, expect, it, vi } from 'vitest';
import type { SecurityCheck, WinExtra } from '../../../src/bridge/records';
import { LockPage } from '../../../src/pages/security/lock-page';
import { SecurityPage } from '../../../src/pages/security/security-page';
import { usedSigns } from '../../../src/pages/security/used-signs';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const q = (css: string) => root.host().querySelector(css) as HTMLElement | null;
const check = (id: string, status: string, detail = ''): SecurityCheck => ({ id, status, detail, source: 'auto' });
const rowValue = (id: string) => {
  const value = q(`[data-check-row="${id}"] [data-tone]`);
  return value && { tone: value.dataset.tone, text: value.textContent };
};

describe('SecurityPage', () => {
  it.each([
    { name: 'bitlocker on', checks: [check('bitlocker', 'on')], id: 'bitlocker', want: { tone: 'info', text: 'On' } },
    { name: 'bitlocker off', checks: [check('bitlocker', 'off')], id: 'bitlocker', want: { tone: 'na', text: 'Off' } },
    { name: 'bitlocker suspended', checks: [check('bitlocker', 'off', 'encrypted_protection_off')], id: 'bitlocker', want: { tone: 'na', text: 'Encrypted, protection off' } },
    { name: 'bitlocker unknown', checks: [check('bitlocker', 'unknown')], id: 'bitlocker', want: { tone: 'na', text: 'Not supported' } },
    { name: 'defender on', checks: [check('defender', 'on')], id: 'defender', want: { tone: 'ok', text: 'On' } },
    { name: 'firewall off', checks: [check('firewall', 'off')], id: 'firewall', want: { tone: 'warn', text: 'Off' } },
    { name: 'firewall unknown', checks: [check('firewall', 'unknown')], id: 'firewall', want: { tone: 'na', text: "Couldn't read" } },
    { name: 'entra detected', checks: [check('entra_ad', 'detected')], id: 'entra_ad', want: { tone: 'warn', text: 'Detected' } },
    { name: 'entra unknown', checks: [check('entra_ad', 'unknown')], id: 'entra_ad', want: { tone: 'na', text: "Couldn't read" } },
    { name: 'a status outside the table', checks: [check('defender', 'weird')], id: 'defender', want: { tone: 'na', text: "Couldn't read" } },
    { name: 'a missing check', checks: [], id: 'defender', want: { tone: 'muted', text: '–' } },
  ])('$name', ({ checks, id, want }) => {
    root.render(<SecurityPage checks={checks} device={null} mac={false} nav={() => undefined} merged />);
    expect(rowValue(id)).toEqual(want);
  });

  it('shows the loading banner and dashes until the checks are known', () => {
    root.render(<SecurityPage checks={null} device={null} mac={false} nav={() => undefined} merged />);
    expect(root.host().textContent).toContain('Reading device info…');
    expect(rowValue('firewall')).toEqual({ tone: 'muted', text: '–' });
  });

  it.each([
    { merged: true, rows: ['bitlocker', 'defender', 'firewall', 'entra_ad', 'os'] },
    { merged: false, rows: ['bitlocker', 'defender', 'firewall', 'entra_ad', 'mdm', 'os'] },
  ])('lists the management check only when not stacked (merged $merged)', ({ merged, rows }) => {
    const device = { os_version: 'Windows 11 Pro 23H2' } as never;
    root.render(<SecurityPage checks={[]} device={device} mac={false} nav={() => undefined} merged={merged} />);
    expect([...root.host().querySelectorAll('[data-check-row]')].map((e) => (e as HTMLElement).dataset.checkRow)).toEqual(rows);
    expect(rowValue('os')?.text).toBe('Windows 11 Pro 23H2');
  });

  it.each([
    { name: 'checks still on their way', checks: null, banner: 'reading', title: 'Reading device info…' },
    { name: 'management not detected', checks: [check('mdm', 'not_detected')], banner: 'clean', title: 'No signs of tampering' },
    // Nothing was checked, so nothing reads as clean.
    { name: 'management unknown', checks: [check('mdm', 'unknown'), check('defender', 'unknown')], banner: 'unchecked', title: "Couldn't check" },
    { name: 'checks answered without data', checks: [], banner: 'unchecked', title: "Couldn't check" },
  ])('banner: $name', ({ checks, banner, title }) => {
    root.render(<SecurityPage checks={checks} device={null} mac={false} nav={() => undefined} merged />);
    expect(q('[data-banner]')?.dataset.banner).toBe(banner);
    expect(q('[data-banner] .stack > span:first-child')?.textContent).toBe(title);
    if (banner === 'unchecked') expect(q('[data-banner] .ico-sq')?.style.background).toBe('var(--mist)');
  });

  it('reads as tampered when management is blocked, and leads to the lock page', () => {
    const nav = vi.fn();
    root.render(<SecurityPage checks={[check('mdm', 'warn')]} device={null} mac={false} nav={nav} merged />);
    expect(q('[data-tampered]')?.dataset.tampered).toBe('true');
    (q('[data-tampered] button') as HTMLButtonElement).click();
    expect(nav).toHaveBeenCalledWith('lock');
  });
});

describe('LockPage device management', () => {
  it.each([
    { name: 'checks not read', checks: null, state: 'reading', text: 'Reading…', tone: 'ok' },
    // The checks have answered: a check missing from them will not come, so it reads as not checked.
    { name: 'mdm missing', checks: [check('bitlocker', 'on')], state: 'unknown', text: "Couldn't read", tone: 'na' },
    { name: 'checks answered without data', checks: [], state: 'unknown', text: "Couldn't read", tone: 'na' },
    { name: 'detected', checks: [check('mdm', 'detected')], state: 'managed', text: 'Managed by a company', tone: 'err' },
    { name: 'blocked', checks: [check('mdm', 'warn')], state: 'bypassed', text: 'Company device (DEP/MDM) — enrollment blocked', tone: 'err' },
    { name: 'not detected', checks: [check('mdm', 'not_detected')], state: 'clean', text: 'No signs of management', tone: 'ok' },
    // The reader could not check at all: that is not a clean result.
    { name: 'unknown', checks: [check('mdm', 'unknown')], state: 'unknown', text: "Couldn't read", tone: 'na' },
    { name: 'needs admin', checks: [check('mdm', 'needs_admin')], state: 'unknown', text: "Couldn't read", tone: 'na' },
    { name: 'a word the reader does not define', checks: [check('mdm', 'maybe')], state: 'unknown', text: "Couldn't read", tone: 'na' },
  ])('$name', ({ checks, state, text, tone }) => {
    root.render(<LockPage checks={checks} device={null} deep={null} win={null} mac={false} />);
    expect(q('[data-mdm]')?.dataset.mdm).toBe(state);
    expect(q('[data-mdm] [data-tone]')?.textContent).toBe(text);
    expect(q('[data-mdm] [data-tone]')?.dataset.tone).toBe(tone);
    if (state === 'unknown') expect(root.host().textContent).not.toContain('No company record');
  });

  it('offers "Copy serial" only when the computer has a serial', () => {
    const device = (serial_masked: string | null) => ({ serial_masked }) as never;
    root.render(<LockPage checks={[]} device={device('PF3K••••7QZ')} deep={null} win={null} mac={false} />);
    expect(q('[data-warranty]')?.textContent).toContain('Copy serial');
    root.render(<LockPage checks={[]} device={device(null)} deep={null} win={null} mac={false} />);
    expect(q('[data-warranty]')?.textContent).not.toContain('Copy serial');
  });

  it('offers "Open Access work or school" only where that page exists', () => {
    root.render(<LockPage checks={[]} device={null} deep={null} win={null} mac={false} />);
    // The test window names no Windows in its user agent.
    expect(q('[data-tips]')?.textContent).not.toContain('Open Access work or school');
    expect(q('[data-tips]')?.textContent).toContain('Buying used? Remember');
  });

  it.each([
    { os_name: 'Windows', tips: 5, names: 'Settings › Accounts' },
    { os_name: 'Debian GNU/Linux', tips: 1, names: null },
  ])("on $os_name the buyer's tips name only that system's tools", ({ os_name, tips, names }) => {
    root.render(<LockPage checks={[]} device={{ os_name } as never} deep={null} win={null} mac={false} />);
    const text = q('[data-tips]')?.textContent ?? '';
    expect(text.split('•').length - 1).toBe(tips);
    if (names) expect(text).toContain(names);
    else expect(text).not.toMatch(/Microsoft|BitLocker|Intune|Settings ›/);
  });

  it('offers the warranty lookup only for a known maker', () => {
    const deep = (vendor: string) => ({ vendor }) as never;
    root.render(<LockPage checks={[]} device={null} deep={deep('LENOVO')} win={null} mac={false} />);
    expect(q('[data-warranty]')?.textContent).toContain('Open warranty lookup');
    root.render(<LockPage checks={[]} device={null} deep={deep('')} win={null} mac={false} />);
    expect(q('[data-warranty]')?.textContent).not.toContain('Open warranty lookup');
    expect(q('[data-used]')).toBeNull();
  });
});

describe('signs of previous use', () => {
  const now = Date.parse('2025-06-10T12:00:00Z');
  const win = (over: Partial<WinExtra>): WinExtra => ({
    gpus: [], nvidia: null, ram: [], ram_slots: null, os_name: 'Windows', os_build: null, install_date: null,
    bios_version: null, bios_date: null, bios_maker: null,
    win11: { is_win11: true, tpm2: true, secure_boot: true, uefi: true, cpu_ok: true, ram_ok: true, disk_ok: true },
    battery: null, power_plan: null, cpu: 'i7', ...over,
  });
  const stick = (maker: string | null) => ({ slot: 'A', capacity_gb: 8, speed: null, configured: null, maker, part: null });
  const rows = (w: WinExtra) => Object.fromEntries(usedSigns(w, now).map((r) => [r.key, r]));

  it.each([
    { name: 'installed two days ago', over: { install_date: '2025-06-08T12:00:00Z' }, key: 'install', warns: true },
    { name: 'installed four days ago', over: { install_date: '2025-06-06T12:00:00Z' }, key: 'install', warns: false },
    { name: 'Samsung and no maker', over: { ram: [stick('Samsung'), stick(null)] }, key: 'ram', warns: true },
    { name: 'Samsung and SAMSUNG', over: { ram: [stick('Samsung'), stick('SAMSUNG ')] }, key: 'ram', warns: false },
    { name: 'battery at 79%', over: { battery: { design_mwh: 50000, full_mwh: 39500, cycles: 300, maker: null, chemistry: null } }, key: 'battery', warns: true },
    { name: 'battery at 80%', over: { battery: { design_mwh: 50000, full_mwh: 40000, cycles: 0, maker: null, chemistry: null } }, key: 'battery', warns: false },
  ])('$name', ({ over, key, warns }) => {
    expect(rows(win(over))[key].warns).toBe(warns);
  });

  it('writes the values as shown', () => {
    const r = rows(win({
      bios_date: '2023-02-01', bios_version: 'N3MET18W',
      battery: { design_mwh: 50000, full_mwh: 43000, cycles: 214, maker: null, chemistry: null },
      ram: [stick('Samsung'), stick(' SK Hynix ')],
    }));
    expect(r.bios.value).toBe('2023-02-01 · N3MET18W');
    expect(r.battery.value).toBe('43,000 / 50,000 mWh (86%)');
    expect(r.battery.caption).toBe('214 cycles');
    expect(r.ram.value).toBe('8 GB Samsung + 8 GB SK Hynix');
    expect(Object.keys(r)).toEqual(['bios', 'battery', 'ram', 'poh']);
  });

  it('reads a battery without a design capacity without dividing by zero', () => {
    const r = rows(win({ battery: { design_mwh: 0, full_mwh: 40000, cycles: null, maker: null, chemistry: null } }));
    expect(r.battery.value).toBe('40,000 / 0 mWh');
    expect(r.battery.warns).toBe(false);
    expect(r.battery.caption).toBe("Device doesn't report charge cycles");
  });
});

import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { until, useTarnel } from './harness.mjs';

const Papa = createRequire(resolve(import.meta.dirname, '../../../frontend/package.json'))('papaparse');
const FAKE_IDS = resolve(import.meta.dirname, 'fake-ids');

const HEADER_VI = ['Thời điểm', 'Đời máy', 'Serial', 'IMEI 1', 'IMEI 2', 'MAC Wi-Fi', 'MAC Bluetooth', 'Dung lượng (GB)', 'Pin (%)', 'Hệ điều hành', 'Mã model'];

describe('the inventory page in the real window', () => {
  const app = useTarnel({ env: {
    PATH: `${FAKE_IDS}:${process.env.PATH ?? '/usr/bin:/bin'}`, TARNEL_TEST_OTHER_SYSTEM_PROGRAMS: '1' } });
  const shown = (css) => app.execute(`return !!document.querySelector(${JSON.stringify(css)})`);
  const waitFor = (css, ms = 30000) => until(css, ms, () => shown(css));

  it('adds this computer and exports a CSV into Downloads that parses back cell for cell', { timeout: 120000 }, async () => {
    const downloads = join(app.dirs.home, 'Downloads');
    mkdirSync(downloads, { recursive: true });
    await app.reload(`localStorage.setItem('tarnel.settings.v1', JSON.stringify({ lang: 'vi', theme: 'system' }))`);
    await waitFor('[data-nav="stock"]');
    await app.click('[data-nav="stock"]');
    await waitFor('[data-ids-card]');
    await app.click('[data-this-computer] .btn.primary:not([disabled])');
    await waitFor('[data-stock-added]');
    await app.click('[data-stock-export]:not([disabled])');
    await waitFor('[data-stock-saved]');

    const [entry] = await app.execute(`return JSON.parse(localStorage.getItem('tarnel.stock.v1'))`);
    assert.equal(entry.key, 'PF3KX27QZ');
    const names = readdirSync(downloads).filter((n) => /^Tarnel-kiem-kho-\d{4}-\d\d-\d\d\.csv$/.test(n));
    assert.equal(names.length, 1);
    const bytes = readFileSync(join(downloads, names[0]));
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const text = bytes.toString('utf8');
    assert.ok(text.endsWith('\r\n') && !/[^\r]\n/.test(text));
    const parsed = Papa.parse(text.slice(1), { newline: '\r\n', skipEmptyLines: true });
    assert.deepEqual(parsed.errors, []);
    const whole = (n) => (n === null ? '' : String(Math.round(n)));
    assert.deepEqual(parsed.data[0], HEADER_VI);
    assert.match(parsed.data[1][0], /^\d{4}-\d\d-\d\d \d\d:\d\d$/);
    assert.deepEqual(parsed.data.slice(1).map((row) => row.slice(1)), [
      [entry.model, '="PF3KX27QZ"', '', '', 'A4:C3:F0:5E:12:9B', '', whole(entry.storage_gb), whole(entry.battery_pct), entry.os, '="20221"'],
    ]);
  });
});

import { describe, it, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { until, useTarnel } from './harness.mjs';

// The Apple daemon stand-in, announcing a 4 GiB device list that never ends.
function floodingDaemon() {
  const root = mkdtempSync(join(tmpdir(), 'tarnel-e2e-usbmuxd-'));
  const socket = join(root, 'usbmuxd');
  writeFileSync(join(root, 'config.json'),
    JSON.stringify({ devices: [{ udid: 'A', id: 1 }], flood: ['ListDevices', 'Listen'] }));
  const script = resolve(import.meta.dirname, '../../phones/fixtures/fake_usbmuxd.py');
  const daemon = spawn('python3', [script, socket, join(root, 'config.json'), join(root, 'requests.log')],
    { stdio: 'ignore' });
  before(() => until('the daemon to listen', 20000, () => existsSync(socket)));
  after(() => {
    daemon.kill('SIGKILL');
    rmSync(root, { recursive: true, force: true });
  });
  return { address: `UNIX:${socket}` };
}

// The highest resident memory the process has had, in bytes.
const peakMemory = (pid) => Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;

describe('a daemon that floods its device list', () => {
  const daemon = floodingDaemon();
  const app = useTarnel({ env: { USBMUXD_SOCKET_ADDRESS: daemon.address } });

  it('costs the reader process, not the program', { timeout: 90000 }, async () => {
    for (const command of ['ios_devices', 'cable_peek']) {
      assert.deepEqual(await app.invoke(command, {}), { ok: true, value: [] }, command);
    }
    assert.ok(peakMemory(app.pid) < 200 * 1024 * 1024, `the program's peak: ${peakMemory(app.pid)} bytes`);
  });
});

import { describe, it, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { until, useTarnel } from './harness.mjs';

// An Android SDK whose adb never answers and writes down its process id.
function hangingAdb() {
  const root = mkdtempSync(join(tmpdir(), 'tarnel-e2e-adb-'));
  const pidFile = join(root, 'adb.pid');
  mkdirSync(join(root, 'platform-tools'));
  writeFileSync(join(root, 'platform-tools', 'adb'),
    `#!/bin/sh\necho $$ > '${pidFile}.tmp'\nmv '${pidFile}.tmp' '${pidFile}'\nexec sleep 600\n`, { mode: 0o755 });
  after(() => rmSync(root, { recursive: true, force: true }));
  return {
    root,
    pid: () => { try { return Number.parseInt(readFileSync(pidFile, 'utf8'), 10); } catch { return null; } },
  };
}

// A killed process whose parent is gone may linger as a zombie until reaped.
const alive = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat[stat.lastIndexOf(')') + 2] !== 'Z';
  } catch { return false; }
};

const ways = [
  ['the window closes', (app) => app.driver.deleteSession()],
  ['the program is asked to end', (app) => process.kill(app.pid, 'SIGTERM')],
];
for (const [when, end] of ways) {
  describe(`the programs the window starts, when ${when}`, () => {
    const adb = hangingAdb();
    const app = useTarnel({ env: { ANDROID_HOME: adb.root } });

    it('end with it, also a query still in flight', { timeout: 60000 }, async () => {
      await app.execute("window.__TARNEL__.invoke('android_devices'); return null;");
      const pid = await until('adb to start', 20000, adb.pid);
      assert.ok(alive(pid));
      const program = app.pid;
      await end(app);
      await until('the program to end', 15000, () => !alive(program));
      await until('adb to end with it', 5000, () => !alive(pid));
    });
  });
}

// An Android SDK with one ready phone whose every shell query starts a child
// that starts a grandchild, all waiting; each writes down its process id.
function adbWithDescendants() {
  const root = mkdtempSync(join(tmpdir(), 'tarnel-e2e-adb-'));
  const pidFile = join(root, 'pids');
  mkdirSync(join(root, 'platform-tools'));
  writeFileSync(join(root, 'platform-tools', 'adb'), [
    '#!/bin/sh',
    'case "$1" in devices) printf \'List of devices attached\\nHELD\\tdevice\\n\'; exit 0;; esac',
    `/bin/sh -c '/bin/sleep 600 & echo $! >> "$0"; echo $$ >> "$0"; wait' '${pidFile}' &`,
    `echo $$ >> '${pidFile}'`,
    'wait', ''].join('\n'), { mode: 0o755 });
  after(() => rmSync(root, { recursive: true, force: true }));
  const pids = () => { try { return readFileSync(pidFile, 'utf8').split(/\s+/).filter(Boolean).map(Number); } catch { return []; } };
  return { root, pids };
}

describe('the programs the window starts, when the program is killed', () => {
  const adb = adbWithDescendants();
  const app = useTarnel({ env: { ANDROID_HOME: adb.root } });

  it('end with it: an adb shell query, its child and its grandchild', { timeout: 60000 }, async () => {
    await app.execute("window.__TARNEL__.invoke('android_devices'); return null;");
    const pids = await until('the query and its descendants to start', 20000, () => {
      const p = adb.pids();
      return p.length >= 3 ? p.slice(0, 3) : null;
    });
    for (const pid of pids) assert.ok(alive(pid));
    const program = app.pid;
    process.kill(program, 'SIGKILL');
    await until('the program to end', 15000, () => !alive(program));
    for (const pid of pids) await until(`process ${pid} to end with it`, 10000, () => !alive(pid));
  });
});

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

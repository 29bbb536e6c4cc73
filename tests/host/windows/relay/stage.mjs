// tarnel.exe under Wine through the relay stage (tests/host/win32/relay_stage.cpp):
// started with the driver's port, ended when its window closes.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function startStage({ port, env = {} }) {
  const out = mkdtempSync(join(tmpdir(), 'tarnel-stage-'));
  const child = spawn(process.env.TARNEL_WINE_RUN, [process.env.TARNEL_RELAY_STAGE, `Z:${out}`], {
    env: { ...process.env, ...env, TARNEL_STANDIN_RELAY_PORT: String(port) },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const read = (name) => JSON.parse(readFileSync(join(out, name), 'utf8'));
  return {
    exited,
    output: () => output,
    /** What the stage set up, once it has. */
    async ready(limitMs) {
      for (const end = Date.now() + limitMs; !existsSync(join(out, 'stage.json')); await sleep(50))
        if (Date.now() > end || child.exitCode !== null) throw new Error(`the stage did not start:\n${output}`);
      return read('stage.json');
    },
    /** How the program ended, once the stage has. */
    async ended() {
      await exited;
      return existsSync(join(out, 'end.json')) ? read('end.json') : null;
    },
    stop() {
      if (child.exitCode === null) child.kill('SIGKILL');
      rmSync(out, { recursive: true, force: true });
    },
  };
}

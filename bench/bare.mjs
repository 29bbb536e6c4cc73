// The bare window the program is compared with (bench/bare_window.c), built here on first use
// with the system's compiler, since the benchmark build leaves the window out.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, statSync } from 'node:fs';
import { resolve } from 'node:path';

const ROOT = resolve(import.meta.dirname, '..');
const SOURCE = resolve(ROOT, 'bench/bare_window.c');
export const BARE_EXE = resolve(ROOT, 'build/bench-bare/bare_window');

export function bareWindow() {
  if (existsSync(BARE_EXE) && statSync(BARE_EXE).mtimeMs >= statSync(SOURCE).mtimeMs) return BARE_EXE;
  mkdirSync(resolve(BARE_EXE, '..'), { recursive: true });
  const flags = spawnSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1', 'gtk+-3.0'], { encoding: 'utf8' });
  if (flags.status !== 0) throw new Error(`pkg-config: ${flags.stderr}`);
  const cc = spawnSync('cc', ['-O2', '-o', BARE_EXE, SOURCE, ...flags.stdout.trim().split(/\s+/)], { stdio: 'inherit' });
  if (cc.status !== 0) throw new Error('the bare window did not build');
  return BARE_EXE;
}

// The program draws plainly where there is no GPU (src/host/gtk/web_window.cpp), since compositing
// there goes through a software rasteriser; the bare window is drawn the same way, or the floor
// would pay for a compositing the program never does.
export function bareDrawingEnv() {
  const software = process.env.LIBGL_ALWAYS_SOFTWARE;
  const gpu = !(software && software !== '0') && existsSync('/dev/dri') &&
    readdirSync('/dev/dri').some((name) => name.startsWith('renderD'));
  return gpu ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
}

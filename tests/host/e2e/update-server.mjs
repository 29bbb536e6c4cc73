// A fake update host on 127.0.0.1: a manifest naming one download, and that
// download, signed in the test with a throw-away minisign key.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const TARGET = `linux-${process.arch === 'x64' ? 'x86_64' : process.arch === 'arm64' ? 'aarch64' : process.arch}`;

function minisign(args) {
  const run = spawnSync('minisign', args, { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`minisign ${args.join(' ')}: ${run.stderr || run.error}`);
}

export class MinisignKey {
  constructor() {
    this.dir = mkdtempSync(join(tmpdir(), 'tarnel-key-'));
    minisign(['-G', '-W', '-p', join(this.dir, 'key.pub'), '-s', join(this.dir, 'key.sec')]);
  }

  // Base64 of the public key file, as the application context holds it.
  get wrappedPublicKey() { return readFileSync(join(this.dir, 'key.pub')).toString('base64'); }

  // Base64 of the signature file for `bytes`.
  sign(bytes) {
    const file = join(this.dir, 'update');
    writeFileSync(file, bytes);
    rmSync(`${file}.minisig`, { force: true });
    minisign(['-S', '-s', join(this.dir, 'key.sec'), '-m', file, '-t', 'tarnel e2e update']);
    return readFileSync(`${file}.minisig`).toString('base64');
  }

  remove() { rmSync(this.dir, { recursive: true, force: true }); }
}

// Where a program keeps its version note (owner "Tarnel", type 1) and the
// version it holds.
function versionNote(program) {
  const owner = Buffer.from('Tarnel\0\0', 'latin1');
  for (let at = program.indexOf(owner); at >= 12; at = program.indexOf(owner, at + 1)) {
    const note = at - 12;
    if (program.readUInt32LE(note) !== 7 || program.readUInt32LE(note + 8) !== 1) continue;
    const size = program.readUInt32LE(note + 4);
    const text = program.subarray(at + 8, at + 8 + size);
    return { at: at + 8, size, version: text.subarray(0, text.indexOf(0)).toString('latin1') };
  }
  throw new Error('the program carries no version note');
}

export const programVersion = (program) => versionNote(program).version;

// The program as its build of `version` would be (a version as long as its own).
export function withVersion(program, version) {
  const note = versionNote(program);
  if (version.length + 1 > note.size) throw new Error(`${version} is longer than ${note.version}`);
  const out = Buffer.from(program);
  out.fill(0, note.at, note.at + note.size).write(version, note.at, 'latin1');
  return out;
}

export async function startUpdateServer() {
  const files = new Map();
  const server = createServer((req, res) => {
    const body = files.get(req.url);
    if (!body) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'content-length': body.length }).end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    endpoint: `${base}/latest.json`,
    // The manifest offers `version`, downloaded as `bytes` with `signature`.
    publish(version, bytes, signature) {
      files.set('/tarnel-update', bytes);
      files.set('/latest.json', Buffer.from(JSON.stringify({
        version, notes: 'e2e', pub_date: '2025-05-01T10:00:00Z',
        platforms: { [TARGET]: { url: `${base}/tarnel-update`, signature } },
      })));
    },
    close: () => new Promise((ok) => server.close(ok)),
  };
}

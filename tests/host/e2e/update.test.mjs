import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, copyFileSync, mkdirSync, readdirSync, readFileSync, readlinkSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { Tarnel, TARNEL_EXE } from './harness.mjs';
import { MinisignKey, programVersion, startUpdateServer, withVersion } from './update-server.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, timeoutMs, probe) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    try { if (await probe()) return; } catch {}
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The program runs from a copy, so that the update replaces the copy; the
// update is the same program as a build of a newer version, with bytes
// appended (an executable still), so the new file is told from the old by
// its content.
function programCopy(app) {
  const bin = join(app.dirs.root, 'bin');
  mkdirSync(bin);
  const exe = join(bin, 'tarnel');
  copyFileSync(TARNEL_EXE, exe);
  chmodSync(exe, 0o755);
  return exe;
}

const runningFile = (pid) => readlinkSync(`/proc/${pid}/exe`);

// The web page processes the program started: a new one shows it opened its window again.
function webProcesses(pid) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === pid && name.startsWith('WebKitWebProces')) found.push(Number(entry));
    } catch {}
  }
  return found;
}
const runsInode = (pid) => statSync(`/proc/${pid}/exe`).ino;

describe('the self-update in the window', () => {
  let key;
  let server;
  before(async () => {
    key = new MinisignKey();
    server = await startUpdateServer();
  });
  after(async () => {
    await server?.close();
    key?.remove();
  });

  // A newer version as long as the running one's, so its note fits the build's.
  const newer = (version) => version.replace(/[0-9]/g, '9');

  async function startWithUpdate(signFor, build = (old, offered) => withVersion(old, offered)) {
    const app = new Tarnel();
    const exe = programCopy(app);
    const old = readFileSync(exe);
    const offered = newer(programVersion(old));
    const update = Buffer.concat([build(old, offered), Buffer.from(`\ntarnel e2e update ${offered}\n`)]);
    server.publish(offered, update, key.sign(signFor(update)));
    try {
      await app.start({ exe, env: { TARNEL_TEST_UPDATE_ENDPOINT: server.endpoint, TARNEL_TEST_UPDATE_PUBKEY: key.wrappedPublicKey } });
    } catch (e) {
      const log = app.log();
      await app.close();
      throw new Error(`${e.message}\n--- log ---\n${log}`);
    }
    return { app, exe, old, update };
  }

  // Opens the settings page from the top bar's update button and presses the update box's buttons.
  async function installFromSettings(app) {
    await until('the update button in the top bar', 20000, () =>
      app.execute('return !!document.querySelector(".topbar .btn.primary")'));
    await app.click('.topbar .btn.primary');
    await until('the update box', 10000, () => app.execute('return !!document.querySelector("[data-update=idle]")'));
    await app.click('[data-update] button');
    await until('the offer', 20000, () => app.execute('return !!document.querySelector("[data-update=found]")'));
    await app.click('[data-update] button.primary');
  }

  it('installs a newer signed version and restarts into the new file', async () => {
    const { app, exe, old, update } = await startWithUpdate((bytes) => bytes);
    try {
      const pid = app.pid;
      const before = runsInode(pid);
      const pages = webProcesses(pid);
      assert.ok(pages.length > 0);
      await installFromSettings(app);
      await until('the program to run the new file', 60000, () => runsInode(pid) !== before);
      assert.ok(readFileSync(exe).equals(update), 'the program file holds the update');
      assert.notEqual(statSync(exe).ino, statSync(TARNEL_EXE).ino);
      assert.equal(runsInode(pid), statSync(exe).ino, 'the restarted process runs the file now at the path');
      assert.equal(runningFile(pid), exe);
      assert.equal(statSync(exe).mode & 0o777, 0o755);
      assert.ok(!readFileSync(exe).equals(old));
      await until('the new program to show its page', 30000, () => webProcesses(pid).some((p) => !pages.includes(p)));
      assert.equal(runsInode(pid), statSync(exe).ino);
    } finally {
      await app.close();
    }
  });

  it('refuses an update whose signature is for other bytes and keeps the old program', async () => {
    const { app, exe, old, update } = await startWithUpdate((bytes) => Buffer.concat([bytes, Buffer.from('x')]));
    try {
      const pid = app.pid;
      const before = runsInode(pid);
      // The download's events reach the call's listener, in order, before the refusal.
      const heard = await app.executeAsync(`
        const done = arguments[arguments.length - 1];
        const t = window.__TARNEL__;
        const events = [];
        t.invoke('host.updater.check')
          .then(() => t.invoke('host.updater.download_and_install', {}, (e) => events.push(e)))
          .then(() => done({ events, answer: 'installed' }), (e) => done({ events, answer: String(e) }));`);
      assert.equal(heard.answer, "the update's signature does not verify");
      assert.deepEqual(heard.events[0], { event: 'Started', data: { content_length: update.length } });
      assert.deepEqual(heard.events.at(-1), { event: 'Finished', data: {} });
      const chunks = heard.events.slice(1, -1);
      assert.ok(chunks.every((e) => e.event === 'Progress'));
      assert.equal(chunks.reduce((sum, e) => sum + e.data.chunk_length, 0), update.length);
      assert.ok(readFileSync(exe).equals(old));
      await installFromSettings(app);
      await until('the error', 30000, () => app.execute('return !!document.querySelector("[data-update=error]")'));
      assert.ok(readFileSync(exe).equals(old), 'the program file is untouched');
      assert.equal(runsInode(pid), before);
      assert.equal(statSync(exe).ino, before);
    } finally {
      await app.close();
    }
  });

  it('refuses a signed build of an older version under a newer manifest and keeps the old program', async () => {
    const { app, exe, old } = await startWithUpdate((bytes) => bytes, (program) => program);
    try {
      const pid = app.pid;
      const before = runsInode(pid);
      const answer = await app.executeAsync(`
        const done = arguments[arguments.length - 1];
        const t = window.__TARNEL__;
        t.invoke('host.updater.check')
          .then((offer) => t.invoke('host.updater.download_and_install', {}, () => {}).then(() => offer))
          .then((offer) => done('installed ' + offer.version), (e) => done(String(e)));`);
      const running = programVersion(old);
      assert.equal(answer, `the downloaded update is version ${running}, not the offered ${newer(running)}`);
      assert.ok(readFileSync(exe).equals(old), 'the program file is untouched');
      assert.deepEqual(readdirSync(join(app.dirs.root, 'bin')), ['tarnel'], 'nothing of the download is left');
      assert.equal(runsInode(pid), before);
    } finally {
      await app.close();
    }
  });
});

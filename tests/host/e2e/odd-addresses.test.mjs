import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { useTarnel } from './harness.mjs';

// Addresses a URL parser reads as a path starting with "//" and no host: no
// parser can print them back without turning part of the path into a host.
const ODD = ['mailto:/.//x', 't:/.//', 'tel:/..//x/y'];

describe('addresses the URL parser cannot print', () => {
  const app = useTarnel();

  async function survives(action) {
    const before = app.opened().length;
    await app.execute(action);
    // The sentinel is opened after the action's work, so anything it opened comes first.
    const sentinel = `https://sentinel.example/${before}`;
    assert.deepEqual(await app.openOnClick(sentinel), { ok: true, value: null });
    const opened = await app.waitForOpened(before + 1);
    assert.deepEqual(opened.slice(before), [sentinel]);
    assert.deepEqual(await app.invoke('host.app.name'), { ok: true, value: 'Tarnel' });
    assert.equal(await app.execute('return location.href'), 'tarnel://app/index.html');
  }

  for (const url of ODD) {
    const u = JSON.stringify(url);
    const cases = [
      ['a navigation of the window', `location.href = ${u}`],
      ['a new window', `window.open(${u})`],
      ['a link with target _blank', `
        const a = Object.assign(document.createElement('a'), {href: ${u}, target: '_blank'});
        document.body.append(a); a.click(); a.remove();`],
      ['a frame', `
        const f = Object.assign(document.createElement('iframe'), {src: ${u}});
        document.body.append(f); setTimeout(() => f.remove(), 500);`],
    ];
    for (const [what, action] of cases) {
      it(`${what} to ${url} is refused and the window stays`, () => survives(action));
    }

    it(`open_url with ${url} is refused`, async () => {
      assert.deepEqual(await app.invoke('host.opener.open_url', { url }),
        { ok: false, error: `url ${url} is not allowed to be opened` });
    });
  }
});

import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

// Each action runs in the page (a call it makes is awaited: it returns the
// call's promise); then a sentinel address is opened, so the addresses
// recorded since are exactly what the action opened, then the sentinel.
async function openedBy(app, action, clickOn) {
  const before = app.opened().length;
  await app.execute(action);
  if (clickOn) await app.click(clickOn);
  const sentinel = `https://sentinel.example/${before}`;
  assert.deepEqual(await app.invoke('host.opener.open_url', { url: sentinel }), { ok: true, value: null });
  const all = await app.waitForOpened(before + 1);
  await until('the sentinel to be opened last', 5000, () => app.opened().at(-1) === sentinel);
  const since = app.opened().slice(before);
  assert.equal(since.at(-1), sentinel);
  return since.slice(0, -1);
}

const link = (attrs, click = 'a.click()') => `
  const a = document.createElement('a');
  Object.assign(a, ${JSON.stringify(attrs)});
  a.textContent = 'link';
  document.body.append(a);
  ${click};
  a.remove();`;

// A link left in the page for the driver to click.
const placed = (attrs, extra = '') => `
  document.getElementById('target')?.remove();
  const a = document.createElement('a');
  Object.assign(a, ${JSON.stringify(attrs)}, {id: 'target', textContent: 'link'});
  a.style = 'display:block;position:fixed;top:10px;left:10px;padding:20px;background:#eee';
  ${extra};
  document.body.append(a);`;

describe('opening addresses outside the window', () => {
  const app = useTarnel();

  const cases = [
    ['open_url with a mail address', `return window.__TARNEL__.invoke('host.opener.open_url', {url: 'mailto:shop@example.com'})`,
      ['mailto:shop@example.com']],
    ['a link with target _blank', link({ href: 'https://example.com/a', target: '_blank' }), ['https://example.com/a']],
    ['a Ctrl-click on a plain link', link({ href: 'https://example.com/b' },
      `a.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, ctrlKey: true}))`),
      ['https://example.com/b']],
    ['a telephone link with target _blank', link({ href: 'tel:+84901234567', target: '_blank' }), ['tel:+84901234567']],
    ['a click the page cancelled', `
      document.addEventListener('click', (e) => e.preventDefault(), {once: true});
      ${link({ href: 'https://example.com/c', target: '_blank' })}`, []],
    ['an Alt-click', link({ href: 'https://example.com/d', target: '_blank' },
      `a.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, altKey: true}))`), []],
    ['a user’s click on a link with target _blank', placed({ href: 'https://example.com/h', target: '_blank' }),
      ['https://example.com/h'], '#target'],
    // Left to the browser by the link script, so these take the new-window path.
    ['a user’s click opening a web address in a new window',
      placed({ href: '#' }, `a.onclick = (e) => { e.preventDefault(); window.open('https://example.com/e'); }`),
      ['https://example.com/e'], '#target'],
    ['a user’s click on a text-message link with target _blank', placed({ href: 'sms:+84901234567', target: '_blank' }),
      ['sms:+84901234567'], '#target'],
    ['a user’s click on an ftp link with target _blank', placed({ href: 'ftp://example.com/f', target: '_blank' }),
      [], '#target'],
    ['open_url with a file address', `return window.__TARNEL__.invoke('host.opener.open_url', {url: 'file:///etc/passwd'}).catch(() => {})`, []],
    ...[
      // The handler gets the very text that was checked, escapes and letter case as they came.
      ['mailto:a@b.c?subject=%0d%0aBcc', ['mailto:a@b.c?subject=%0d%0aBcc']],
      ['https://example.com/a%2Fb?q=%41#%7e', ['https://example.com/a%2Fb?q=%41#%7e']],
      ['https://xn--80ak6aa92e.com/', ['https://xn--80ak6aa92e.com/']],
      ['https://[::1]:8443/x', ['https://[::1]:8443/x']],
      // A host that decodes to a line break, a delimiter or a space is refused.
      ['https://a%0D%0Ab/x', []],
      ['https://a%3Fb/', []],
      ['https://a%2Fb/', []],
      ['https://a%40b/', []],
      ['https://a%20b/', []],
      ['https://evil.example\\@example.com/', []],
    ].map(([url, opened]) => [`open_url with ${url}`,
      `return window.__TARNEL__.invoke('host.opener.open_url', {url: ${JSON.stringify(url)}}).catch(() => {})`, opened]),
  ];
  for (const [what, action, expected, clickOn] of cases) {
    it(`${what} opens ${JSON.stringify(expected)}`, async () => {
      assert.deepEqual(await openedBy(app, action, clickOn), expected);
      assert.equal(await app.execute('return location.href'), 'tarnel://app/index.html');
    });
  }

  // A script's navigation is page content's, not the user's: it opens nothing.
  it('never leaves the embedded page for a remote one', async () => {
    const opened = await openedBy(app, `location.href = 'https://example.com/g'`);
    assert.deepEqual(opened, []);
    await app.waitForPage();
    assert.equal(await app.execute('return location.href'), 'tarnel://app/index.html');
  });
});

describe('page content cannot open the user’s browser', () => {
  const app = useTarnel();

  it('30 frames of an outside address and a script moving the page 100 times open nothing', async () => {
    const opened = await openedBy(app, `return (async () => {
      const frames = Array.from({length: 30}, (_, i) => {
        const f = document.createElement('iframe');
        f.src = 'https://example.com/frame-' + i;
        document.body.append(f);
        return f;
      });
      await new Promise((done) => {
        let n = 0;
        const timer = setInterval(() => {
          location.href = 'https://example.com/loop-' + n;
          if (++n === 100) { clearInterval(timer); done(); }
        }, 20);
      });
      frames.forEach((f) => f.remove());
    })()`);
    assert.deepEqual(opened, []);
    assert.equal(await app.execute('return location.href'), 'tarnel://app/index.html');
    const refusals = app.log().split('\n').filter((line) => line.includes('tarnel: navigation:'));
    assert.equal(refusals.length, 1, app.log());
  });

  it('a user’s click on an outside link opens it once', async () => {
    const opened = await openedBy(app, placed({ href: 'https://example.com/clicked' }), '#target');
    assert.deepEqual(opened, ['https://example.com/clicked']);
    assert.equal(await app.execute('return location.href'), 'tarnel://app/index.html');
  });
});

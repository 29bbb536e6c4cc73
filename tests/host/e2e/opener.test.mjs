import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

// Each action runs in the page (a call it makes is awaited: it returns the
// call's promise), then the user clicks `clickOn` if given; then a sentinel
// address is opened from a click of its own, so the addresses recorded since
// are exactly what the action opened, then the sentinel.
async function openedBy(app, action, clickOn) {
  const before = app.opened().length;
  await app.execute(action);
  if (clickOn) await app.click(clickOn);
  const sentinel = `https://sentinel.example/${before}`;
  assert.deepEqual(await app.openOnClick(sentinel), { ok: true, value: null });
  await app.waitForOpened(before + 1);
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

// A link left in the page for the driver to click; `extra` may give it a handler.
const placed = (attrs, extra = '') => `
  document.getElementById('target')?.remove();
  const a = document.createElement('a');
  Object.assign(a, ${JSON.stringify(attrs)}, {id: 'target', textContent: 'link'});
  a.style = 'display:block;position:fixed;top:10px;left:10px;padding:20px;background:#eee';
  ${extra};
  document.body.append(a);`;

// A link whose click handler runs `body` in place of following it.
const onClick = (body) => placed({ href: '#' }, `a.onclick = (e) => { e.preventDefault(); ${body}; }`);
const openUrlOnClick = (url) => onClick(`window.__TARNEL__.invoke('host.opener.open_url', {url: ${JSON.stringify(url)}}).catch(() => {})`);

describe('opening addresses outside the window', () => {
  const app = useTarnel();

  const cases = [
    ['a user’s click calling open_url with a mail address', openUrlOnClick('mailto:shop@example.com'),
      ['mailto:shop@example.com'], '#target'],
    ['open_url with no user action', `return window.__TARNEL__.invoke('host.opener.open_url', {url: 'https://example.com/n'}).catch(() => {})`, []],
    ['a script’s click on a link with target _blank', link({ href: 'https://example.com/a', target: '_blank' }), []],
    ['a synthesised Ctrl-click on a plain link', link({ href: 'https://example.com/b' },
      `a.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, ctrlKey: true}))`), []],
    ['a user’s click the page cancelled', placed({ href: 'https://example.com/c', target: '_blank' },
      `a.addEventListener('click', (e) => e.preventDefault())`), [], '#target'],
    ['an Alt-click', link({ href: 'https://example.com/d', target: '_blank' },
      `a.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, altKey: true}))`), []],
    ['a user’s click on a link with target _blank', placed({ href: 'https://example.com/h', target: '_blank' }),
      ['https://example.com/h'], '#target'],
    ['a user’s click on a telephone link', placed({ href: 'tel:+84901234567' }), ['tel:+84901234567'], '#target'],
    // Left to the browser by the link script, so this takes the new-window path.
    ['a user’s click opening a web address in a new window', onClick(`window.open('https://example.com/e')`),
      ['https://example.com/e'], '#target'],
    ['a user’s click on a text-message link with target _blank', placed({ href: 'sms:+84901234567', target: '_blank' }),
      ['sms:+84901234567'], '#target'],
    ['a user’s click on an ftp link with target _blank', placed({ href: 'ftp://example.com/f', target: '_blank' }),
      [], '#target'],
    ...[
      ['file:///etc/passwd', []],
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
    ].map(([url, opened]) => [`a user’s click calling open_url with ${url}`, openUrlOnClick(url), opened, '#target']),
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

  const outside = (what) => `'https://example.com/${what}-' + i`;
  const cases = [
    ['30 frames of an outside address and a script moving the page 100 times', `return (async () => {
      const frames = Array.from({length: 30}, (_, i) => {
        const f = document.createElement('iframe');
        f.src = ${outside('frame')};
        document.body.append(f);
        return f;
      });
      await new Promise((done) => {
        let i = 0;
        const timer = setTimeout(function move() {
          location.href = ${outside('loop')};
          if (++i === 100) done(); else setTimeout(move, 20);
        }, 20);
      });
      frames.forEach((f) => f.remove());
    })()`, []],
    ['30 scripted clicks on links with target _blank', `for (let i = 0; i < 30; i++) {
      const a = Object.assign(document.createElement('a'), {href: ${outside('scripted')}, target: '_blank'});
      document.body.append(a); a.click(); a.remove();
    }`, []],
    // A click's handler carries the user's action; one action opens at most one address.
    ['a user’s click whose handler makes 30 frames of an outside address', onClick(`
      for (let i = 0; i < 30; i++) {
        const f = Object.assign(document.createElement('iframe'), {src: ${outside('clicked-frame')}});
        document.body.append(f); setTimeout(() => f.remove(), 2000);
      }`), [], '#target'],
    ['a user’s click whose handler calls window.open 100 times', onClick(`
      for (let i = 0; i < 100; i++) window.open(${outside('window')})`), ['https://example.com/window-0'], '#target'],
    ['a user’s click whose handler clicks 30 links with target _blank', onClick(`
      for (let i = 0; i < 30; i++) {
        const a = Object.assign(document.createElement('a'), {href: ${outside('in-click')}, target: '_blank'});
        document.body.append(a); a.click(); a.remove();
      }`), [], '#target'],
    ['a user’s click whose handler calls open_url 30 times', onClick(`
      for (let i = 0; i < 30; i++) window.__TARNEL__.invoke('host.opener.open_url', {url: ${outside('call')}}).catch(() => {})`),
    ['https://example.com/call-0'], '#target'],
    ['a user’s click on an outside link', placed({ href: 'https://example.com/clicked' }), ['https://example.com/clicked'],
      '#target'],
  ];
  for (const [what, action, expected, clickOn] of cases) {
    it(`${what} opens ${JSON.stringify(expected)}`, async () => {
      assert.deepEqual(await openedBy(app, action, clickOn), expected);
      assert.equal(await app.execute('return location.href'), 'tarnel://app/index.html');
    });
  }

  it('logs one refusal for all of them', () => {
    const refusals = app.log().split('\n').filter((line) => line.includes('tarnel: navigation:'));
    assert.equal(refusals.length, 1, app.log());
  });
});

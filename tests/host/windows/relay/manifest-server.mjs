// The update manifest on 127.0.0.1: first a server error, then an offer of a
// newer version for Windows, signed with a throw-away key: the installer for
// an installed copy and the program for one carried on a stick, as the real
// manifest names them.
import { createServer } from 'node:http';
import { MinisignKey } from '../../e2e/update-server.mjs';

export async function startManifestServer() {
  const key = new MinisignKey();
  let failing = true;
  let base = '';
  const update = Buffer.from('tarnel relay update');
  const server = createServer((req, res) => {
    if (req.url !== '/latest.json') return res.writeHead(404).end();
    if (failing) return res.writeHead(500).end('down');
    const body = JSON.stringify({
      version: '99.99.99', notes: 'relay', pub_date: '2026-05-01T10:00:00Z',
      platforms: {
        'windows-x86_64': { url: `${base}/tarnel-setup.exe`, signature: key.sign(update) },
        'windows-x86_64-portable': { url: `${base}/tarnel-update.exe`, signature: key.sign(update) },
      },
    });
    res.writeHead(200, { 'content-type': 'application/json' }).end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  base = `http://127.0.0.1:${server.address().port}`;
  return {
    env: { TARNEL_TEST_UPDATE_ENDPOINT: `${base}/latest.json`, TARNEL_TEST_UPDATE_PUBKEY: key.wrappedPublicKey },
    offer: () => (failing = false),
    async close() {
      await new Promise((ok) => server.close(ok));
      key.remove();
    },
  };
}

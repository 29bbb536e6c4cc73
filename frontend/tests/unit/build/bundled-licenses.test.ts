import { describe, expect, it } from 'vitest';
import { packageFolder } from '../../../bundled-licenses.ts';

describe('packageFolder', () => {
  it.each([
    ['/p/node_modules/react/cjs/react.production.js', '/p/node_modules/react'],
    ['/p/node_modules/@fontsource/be-vietnam-pro/files/a.woff2', '/p/node_modules/@fontsource/be-vietnam-pro'],
    ['/p/node_modules/qrcode/node_modules/dijkstrajs/dijkstra.js', '/p/node_modules/qrcode/node_modules/dijkstrajs'],
    ['\0/p/node_modules/react-dom/client.js?commonjs-proxy', '/p/node_modules/react-dom'],
    ['/p/src/main.tsx', null],
    ['/p/node_modules/@scope', null],
  ])('%s comes from %s', (file, folder) => {
    expect(packageFolder(file)).toBe(folder);
  });
});

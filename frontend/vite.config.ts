import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import { bundledLicenses } from './bundled-licenses.ts';

// The maker's web service: config/service.json, unless TARNEL_SERVICE_BASE is set for this build.
const service = JSON.parse(readFileSync(new URL('../config/service.json', import.meta.url), 'utf8')) as { base: string };
const serviceBase = process.env.TARNEL_SERVICE_BASE || service.base;

// The faces the first layout needs, asked for with the page: found missing by that layout, they
// were fetched and decoded only then, and it laid the page out with the system's faces first.
function preloadFonts(): Plugin {
  return {
    name: 'tarnel-preload-fonts',
    transformIndexHtml: {
      order: 'post',
      handler: (_html, ctx) =>
        Object.keys(ctx.bundle ?? {})
          .filter((file) => /\/be-vietnam-pro-latin-\d+-normal-[^/]*\.woff2$/.test(file))
          .map((file) => ({
            tag: 'link',
            attrs: { rel: 'preload', as: 'font', type: 'font/woff2', href: `/${file}`, crossorigin: '' },
            injectTo: 'head' as const,
          })),
    },
  };
}

// Absolute asset paths: the host serves dist from the root of its own scheme.
export default defineConfig({
  base: '/',
  // The npm packages in the bundle, for the Windows package's notices (scripts/windows-package.sh).
  plugins: [
    react(),
    preloadFonts(),
    bundledLicenses(fileURLToPath(new URL('../build/frontend/bundled-packages.json', import.meta.url))),
  ],
  define: { 'import.meta.env.VITE_TARNEL_SERVICE_BASE': JSON.stringify(serviceBase) },
  server: { port: 1420, strictPort: true },
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022', chunkSizeWarningLimit: 1500 },
});

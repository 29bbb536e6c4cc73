import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// Absolute asset paths: the host serves dist from the root of its own scheme.
export default defineConfig({
  base: '/',
  plugins: [react()],
  server: { port: 1420, strictPort: true },
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022', chunkSizeWarningLimit: 1500 },
});

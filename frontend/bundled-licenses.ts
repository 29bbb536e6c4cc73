import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve, sep } from 'node:path';
import type { Plugin } from 'vite';

// One npm package the bundle carries code or files of.
export interface BundledPackage {
  name: string;
  version: string;
  license: string;
  licenseText: string;
}

const LICENSE_FILE = /^(licen[cs]e|copying)(\.(md|txt))?$/i;

// The package folder a bundled file comes from: the part of its path up to
// the package's name after the last node_modules (a scope included).
export function packageFolder(file: string): string | null {
  const path = file.split('?')[0].replace(/^\0/, '');
  const marker = `${sep}node_modules${sep}`;
  const at = path.lastIndexOf(marker);
  if (at < 0) return null;
  const rest = path.slice(at + marker.length).split(sep);
  const parts = rest[0].startsWith('@') ? 2 : 1;
  if (rest.length <= parts) return null;
  return path.slice(0, at + marker.length) + rest.slice(0, parts).join(sep);
}

function licenseText(folder: string): string {
  const file = readdirSync(folder).find((name) => LICENSE_FILE.test(name));
  return file ? readFileSync(join(folder, file), 'utf8') : '';
}

export function describePackage(folder: string): BundledPackage {
  const manifest = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8')) as {
    name: string;
    version: string;
    license?: string;
  };
  return { name: manifest.name, version: manifest.version, license: manifest.license ?? '', licenseText: licenseText(folder) };
}

// Writes the packages whose modules or files went into the bundle, by name,
// to `output` (outside the bundle, which the program embeds whole), so the
// notices of the Windows package come from what the page really carries.
export function bundledLicenses(output: string): Plugin {
  let root = process.cwd();
  return {
    name: 'tarnel-bundled-licenses',
    apply: 'build',
    configResolved(config) {
      root = config.root;
    },
    generateBundle(_options, bundle) {
      const files = new Set<string>();
      for (const item of Object.values(bundle)) {
        if (item.type === 'chunk') item.moduleIds.forEach((id) => files.add(id));
        // The fonts a style sheet names are files, not modules; their names are the project's.
        else item.originalFileNames.forEach((name) => files.add(resolve(root, name)));
      }
      const folders = new Set([...files].map(packageFolder).filter((f): f is string => f !== null && existsSync(f)));
      const packages = [...folders].map(describePackage).sort((a, b) => a.name.localeCompare(b.name));
      mkdirSync(dirname(output), { recursive: true });
      writeFileSync(output, JSON.stringify(packages, null, 2) + '\n');
    },
  };
}

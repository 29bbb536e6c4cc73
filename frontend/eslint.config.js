import { readdirSync } from 'node:fs';
import js from '@eslint/js';
import globals from 'globals';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const subfolders = (path) =>
  readdirSync(new URL(path, import.meta.url), { withFileTypes: true })
    .filter((entry) => entry.isDirectory())
    .map((entry) => entry.name);

// The folders of src/ by rank, lowest first. A folder imports only folders of a lower rank; folders of
// one rank stand side by side and never import each other. What two folders share moves down to where
// both may reach it.
const RANKS = [
  ['service'], // the maker's web service: its address and fetch
  ['bridge'], // the host's commands and their records
  ['i18n'],
  ['hardware', 'live', 'report'],
  ['score'],
  ['ui'],
  ['share', 'stock'], // the report as it leaves the machine; the stock list and its identifiers card
  ['assistant', 'hands-on', 'remote', 'speed'],
  ['pages'],
  ['shell'],
];

const rankOf = new Map(RANKS.flatMap((folders, rank) => folders.map((folder) => [folder, rank])));

const unranked = subfolders('./src').filter((folder) => !rankOf.has(folder));
if (unranked.length > 0) throw new Error(`eslint.config.js: give src/${unranked.join('/, src/')}/ a rank in RANKS`);

const rankZones = [...rankOf].flatMap(([folder, rank]) => {
  const notBelow = [...rankOf].filter(([other, r]) => other !== folder && r >= rank).map(([other]) => `./src/${other}`);
  if (notBelow.length === 0) return [];
  const message = `${folder}/ imports only folders of a lower rank (RANKS in eslint.config.js): move what it needs down instead.`;
  return [{ target: `./src/${folder}`, from: notBelow, message }];
});

// A page reaches another page only through the shell's nav; what pages share sits in pages/ itself or below.
const pages = subfolders('./src/pages');
const pageZones = [
  ...pages.map((page) => ({
    target: `./src/pages/${page}`,
    from: pages.filter((other) => other !== page).map((other) => `./src/pages/${other}`),
    message: 'Pages never import each other.',
  })),
  { target: './src/pages/*.{ts,tsx}', from: pages.map((page) => `./src/pages/${page}`), message: 'What pages share never imports a page.' },
];

const NO_BARRELS = { group: ['**/index', '**/index.ts', '**/index.tsx'], message: 'No barrel files.' };

const SOURCE_EXTENSIONS = ['.ts', '.tsx', '.js'];

const ranks = {
  files: ['src/**/*.{ts,tsx}'],
  plugins: { 'import-x': importX },
  // The cycle check reads the modules it follows, so it needs the TypeScript parser for them.
  settings: {
    'import-x/extensions': SOURCE_EXTENSIONS,
    'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
    'import-x/resolver-next': [createNodeResolver({ extensions: [...SOURCE_EXTENSIONS, '.json'] })],
  },
  rules: {
    'import-x/no-restricted-paths': ['error', { basePath: import.meta.dirname, zones: [...rankZones, ...pageZones] }],
    'import-x/no-cycle': 'error',
    'import-x/no-unresolved': 'error',
  },
};

export default tseslint.config(
  { ignores: ['dist', 'node_modules'] },
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      'no-restricted-syntax': [
        'error',
        { selector: "JSXAttribute[name.name='dangerouslySetInnerHTML']", message: 'Raw HTML is not allowed.' },
        { selector: "ExportAllDeclaration", message: 'No barrel files: import from the module itself.' },
      ],
      'no-restricted-imports': ['error', { patterns: [NO_BARRELS] }],
    },
  },
  ranks,
);

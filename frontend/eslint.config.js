import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const NO_BARRELS = { group: ['**/index', '**/index.ts', '**/index.tsx'], message: 'No barrel files.' };

// Imports run downwards only: each folder of src/ names the folders above it, which it may not import.
const ABOVE = {
  bridge: ['i18n', 'live', 'report', 'score', 'ui', 'speed', 'hands-on', 'stock', 'pages', 'shell'],
  i18n: ['live', 'report', 'score', 'ui', 'speed', 'hands-on', 'stock', 'pages', 'shell'],
  live: ['report', 'score', 'ui', 'speed', 'hands-on', 'pages', 'shell'],
  report: ['live', 'score', 'ui', 'speed', 'hands-on', 'pages', 'shell'],
  score: ['live', 'ui', 'speed', 'hands-on', 'pages', 'shell'],
  ui: ['speed', 'hands-on', 'stock', 'pages', 'shell'],
  speed: ['hands-on', 'pages', 'shell'],
  service: ['bridge', 'i18n', 'live', 'report', 'score', 'ui', 'speed', 'hands-on', 'pages', 'shell'],
  assistant: ['live', 'score', 'ui', 'speed', 'hands-on', 'pages', 'shell'],
  hardware: ['live', 'report', 'score', 'ui', 'speed', 'hands-on', 'pages', 'shell'],
  // The hands-on tests, shared by the guided check and the single-tests page.
  'hands-on': ['live', 'score', 'speed', 'pages', 'shell'],
  // The stock list and its identifiers card, shared by the inventory and phone pages.
  stock: ['live', 'score', 'speed', 'hands-on', 'pages', 'shell'],
};

const imports = (...patterns) => ({ 'no-restricted-imports': ['error', { patterns: [NO_BARRELS, ...patterns] }] });

const layers = Object.entries(ABOVE).map(([folder, above]) => ({
  files: [`src/${folder}/**/*.{ts,tsx}`],
  rules: imports({
    regex: `(^|/)(${above.join('|')})/`,
    message: `${folder}/ sits below ${above.join(', ')}: move what it needs down instead.`,
  }),
}));

// A page reaches another page only through the shell's nav; what pages share sits in pages/ itself or below.
const pageFolders = {
  files: ['src/pages/*/**/*.{ts,tsx}'],
  rules: imports(
    { regex: '(^|/)shell/', message: 'pages/ sits below shell: move what it needs down instead.' },
    { regex: '^\\.\\./[^./][^/]*/', message: 'Pages never import each other.' },
  ),
};
const pageShared = {
  files: ['src/pages/*.{ts,tsx}'],
  rules: imports(
    { regex: '(^|/)shell/', message: 'pages/ sits below shell: move what it needs down instead.' },
    { regex: '^\\./[^/]+/', message: 'What pages share never imports a page.' },
  ),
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
      ...imports(),
    },
  },
  ...layers,
  pageFolders,
  pageShared,
);

// Adds up the JUnit reports of every suite into one line: "N passed, N failed".
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;
for (const file of readdirSync(dir)) {
  const path = join(dir, file);
  if (file.endsWith('.crashed')) {
    console.log(`${file.replace('.crashed', '')}: ${readFileSync(path, 'utf8').trim()}`);
    failed += 1;
    continue;
  }
  if (!file.endsWith('.xml')) continue;
  const xml = readFileSync(path, 'utf8');
  for (const m of xml.matchAll(/<testcase\b[^>]*?(\/>|>([\s\S]*?)<\/testcase>)/g)) {
    const body = m[2] ?? '';
    if (/<(failure|error)\b/.test(body)) failed += 1;
    else if (/<skipped\b/.test(body) || /status="notrun"/.test(m[0])) skipped += 1;
    else passed += 1;
  }
}
const tail = skipped ? `, ${skipped} skipped` : '';
console.log(`${passed} passed, ${failed} failed${tail}`);
process.exit(failed > 0 ? 1 : 0);

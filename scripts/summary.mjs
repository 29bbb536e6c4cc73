// Adds up the JUnit reports of every suite: each skipped test with its reason,
// each stage's wall time (times.tsv, written by scripts/test.sh), then one
// line "N passed, N failed, N skipped".
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const unescape = (text) =>
  text.replace(/&(lt|gt|quot|apos|amp);/g, (_, e) => ({ lt: '<', gt: '>', quot: '"', apos: "'", amp: '&' })[e]);
const attribute = (tag, name) => {
  const m = tag.match(new RegExp(`\\b${name}="([^"]*)"`));
  return m ? unescape(m[1]) : '';
};

// GoogleTest prints a skip's reason below "file:line: Skipped".
function skipReason(body) {
  const printed = body.match(/: Skipped\r?\n([\s\S]*?)\r?\n\[ {2}SKIPPED \]/);
  if (printed) return unescape(printed[1]).trim().replace(/\s*\n\s*/g, '; ');
  const tag = body.match(/<skipped\b[^>]*>/);
  return tag ? attribute(tag[0], 'message') : '';
}

const dir = process.argv[2];
let passed = 0;
let failed = 0;
const skipped = [];
for (const file of readdirSync(dir).sort()) {
  const path = join(dir, file);
  if (file.endsWith('.crashed')) {
    console.log(`${file.replace('.crashed', '')}: ${readFileSync(path, 'utf8').trim()}`);
    failed += 1;
    continue;
  }
  if (!file.endsWith('.xml')) continue;
  const xml = readFileSync(path, 'utf8');
  for (const m of xml.matchAll(/<testcase\b([^>]*?)(\/>|>([\s\S]*?)<\/testcase>)/g)) {
    const tag = m[1];
    const body = m[3] ?? '';
    const name = attribute(tag, 'name');
    // ctest says "notrun" both for a test that skipped itself and for one it
    // could not start (its program missing, a fixture failed): only the first
    // is a skip.
    const notRun = attribute(tag, 'status') === 'notrun';
    if (/<(failure|error)\b/.test(body)) {
      failed += 1;
    } else if (notRun && !/<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/.test(body)) {
      console.log(`${name}: not run: ${skipReason(body)}`);
      failed += 1;
    } else if (notRun || /<skipped\b/.test(body)) {
      skipped.push(`${name}: ${skipReason(body) || 'no reason given'}`);
    } else {
      passed += 1;
    }
  }
}
for (const line of skipped) console.log(`skipped ${line}`);

const times = join(dir, 'times.tsv');
if (existsSync(times)) {
  const stages = readFileSync(times, 'utf8').trim().split('\n').filter(Boolean).map((l) => l.split('\t'));
  const total = stages.reduce((sum, [, s]) => sum + Number(s), 0);
  console.log(`${stages.map(([name, s]) => `${name} ${s} s`).join(', ')}; all ${total} s`);
}
const tail = skipped.length ? `, ${skipped.length} skipped` : '';
console.log(`${passed} passed, ${failed} failed${tail}`);
process.exit(failed > 0 ? 1 : 0);

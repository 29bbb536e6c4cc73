import { existsSync, readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import { COMMAND_NAMES } from '../../../src/bridge/command-names';
import { replyShapes, type Shape } from '../../support/reply-types';

// The native side's tests (tests/app/reply_shape_test.cpp) hold every reply
// to these fixtures' keys; here the fixtures are held to the page's record
// types, both ways, so a key the native side writes is one the page declares
// and a key the page declares is one the native side writes.
const FIXTURES = resolve(dirname(fileURLToPath(import.meta.url)), '../../fixtures/windows');

/** Members the page sets itself and the native side never writes: phone reports carry their Android summary. */
const PAGE_ONLY = new Set(['device_info.android']);

interface Seen {
  /** Places whose key was written. */
  written: Set<string>;
  /** Places that held a record or a list with items, so what is inside was checked. */
  filled: Set<string>;
}

function checkValue(v: unknown, shape: Shape, at: string, seen: Seen, errors: string[]): void {
  if (v === null) {
    if (!shape.kinds.has('null')) errors.push(`${at} is null, which its type does not allow`);
    return;
  }
  if (Array.isArray(v)) {
    if (!shape.array) return void errors.push(`${at} is a list, which its type is not`);
    if (v.length) seen.filled.add(at);
    for (const item of v) checkValue(item, shape.array, `${at}[]`, seen, errors);
    return;
  }
  if (typeof v === 'object') {
    if (!shape.object) return void errors.push(`${at} is a record, which its type is not`);
    seen.filled.add(at);
    checkRecord(v as Record<string, unknown>, shape.object, at, seen, errors);
    return;
  }
  const kind = typeof v as 'string' | 'number' | 'boolean';
  if (!shape.kinds.has(kind)) errors.push(`${at} is a ${kind}, which its type is not`);
  if (kind === 'string' && shape.literals && !shape.literals.has(v as string))
    errors.push(`${at} is "${String(v)}", not one of ${[...shape.literals].join(', ')}`);
}

function checkRecord(v: Record<string, unknown>, members: NonNullable<Shape['object']>, at: string, seen: Seen, errors: string[]): void {
  for (const key of Object.keys(v)) if (!members.has(key)) errors.push(`${at}.${key} is not declared`);
  for (const [key, { optional, shape }] of members) {
    if (!(key in v)) {
      if (!optional) errors.push(`${at}.${key} is missing`);
      continue;
    }
    seen.written.add(`${at}.${key}`);
    checkValue(v[key], shape, `${at}.${key}`, seen, errors);
  }
}

/** Every place the type declares that the fixture never shows: a key never written, a record never filled. */
function unshown(shape: Shape, at: string, seen: Seen, out: string[]): void {
  // A list of texts or numbers may be empty in a real answer (a laptop has no IMEI); one of records may not.
  if (shape.array && (shape.array.object || shape.array.array)) {
    if (!seen.filled.has(at)) return void out.push(`${at} is never a list with items`);
    unshown(shape.array, `${at}[]`, seen, out);
  }
  if (!shape.object) return;
  if (!seen.filled.has(at)) return void out.push(`${at} is never a record`);
  for (const [key, member] of shape.object) {
    const place = `${at}.${key}`;
    if (PAGE_ONLY.has(place)) continue;
    if (!seen.written.has(place)) out.push(`${place} is never written`);
    else unshown(member.shape, place, seen, out);
  }
}

describe('the Windows fixtures answer as the page types them', () => {
  let shapes: Map<string, Shape>;
  beforeAll(() => {
    shapes = replyShapes();
  });

  it('the bridge types the answer of exactly the native commands', () => {
    expect([...shapes.keys()].sort()).toEqual([...COMMAND_NAMES].sort());
  });

  it.each(COMMAND_NAMES.map((name) => [name]))('%s', (name) => {
    const file = resolve(FIXTURES, `${name}.json`);
    expect(existsSync(file), `${name}.json`).toBe(true);
    const answer: unknown = JSON.parse(readFileSync(file, 'utf8'));
    const shape = shapes.get(name)!;
    const onlyNull = shape.kinds.size === 1 && shape.kinds.has('null') && !shape.object && !shape.array;
    const empty = (answer === null && !onlyNull) || (Array.isArray(answer) && answer.length === 0);
    expect(empty, 'a real answer, not an empty one').toBe(false);
    const seen: Seen = { written: new Set(), filled: new Set() };
    const errors: string[] = [];
    checkValue(answer, shape, name, seen, errors);
    unshown(shape, name, seen, errors);
    expect(errors).toEqual([]);
  });
});

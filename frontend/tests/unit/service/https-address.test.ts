import { describe, expect, it } from 'vitest';
import { httpsAddress } from '../../../src/service/https-address';

describe('httpsAddress', () => {
  it.each([
    ['https://r.tarnel.app/abc', 'https://r.tarnel.app/abc'],
    ['https://r.tarnel.app', 'https://r.tarnel.app/'],
    ['http://r.tarnel.app/abc', null],
    ['tarnel://open/abc', null],
    ['javascript:alert(1)', null],
    ['https://user:pw@r.tarnel.app/', null],
    ['not a url', null],
    [42, null],
    [`https://r.tarnel.app/${'a'.repeat(3000)}`, null],
  ])('%s gives %s', (text, expected) => {
    expect(httpsAddress(text)).toBe(expected);
  });
});

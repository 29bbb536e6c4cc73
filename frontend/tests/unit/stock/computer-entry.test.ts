import { describe, expect, it } from 'vitest';
import { osLine } from '../../../src/pages/stock/computer-entry';

describe('the system line of this computer', () => {
  it.each([
    ['a Windows version that carries its name', 'Windows', 'Windows 11 Pro 23H2', 'Windows 11 Pro 23H2'],
    ['a Linux version that carries its name', 'Debian GNU/Linux', 'Debian GNU/Linux 12 (bookworm)', 'Debian GNU/Linux 12 (bookworm)'],
    ['a bare version number', 'macOS', '14.5', 'macOS 14.5'],
    ['a version that only starts like the name', 'Win', 'Windows 11', 'Win Windows 11'],
    ['a version equal to the name', 'Linux', 'Linux', 'Linux'],
    ['no name', '', 'Windows 11 Pro', 'Windows 11 Pro'],
    ['no version', 'Windows', '', 'Windows'],
    ['neither', '', '', ''],
  ])('%s', (_, os_name, os_version, expected) => {
    expect(osLine({ os_name, os_version })).toBe(expected);
  });
});

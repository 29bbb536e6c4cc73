import { describe, expect, it } from 'vitest';
import type { UsbSpeed, VerifyStatus } from '../../../src/bridge/records';
import { usbClass } from '../../../src/pages/usb/usb-class';
import { verifyMinutes, verifyOutcome, verifyProgress } from '../../../src/pages/usb/verify-figures';

const GB = 1e9;
const MIB = 1 << 20;
const status = (over: Partial<VerifyStatus>): VerifyStatus => ({
  running: false, mount: 'E:\\', phase: 'done', target_bytes: 1024 * MIB, written_bytes: 1024 * MIB,
  verified_bytes: 1024 * MIB, bad_bytes: 0, first_bad_at: null, write_mbs: 20, read_mbs: 90, error: null, ...over,
});
const speed = (write_mbs: number | null, read_mbs: number | null): UsbSpeed => ({ write_mbs, read_mbs, error: null });

describe('usbClass', () => {
  it.each([
    [0, 'usb.t.usb2'], [39.9, 'usb.t.usb2'], [40, 'usb.t.usb3'], [199, 'usb.t.usb3'],
    [200, 'usb.t.ssdSata'], [599, 'usb.t.ssdSata'], [600, 'usb.t.nvme'], [2800, 'usb.t.nvme'],
  ])('%s MB/s reads as %s', (mbs, key) => {
    expect(usbClass(mbs)).toBe(key);
  });
});

describe('verifyMinutes', () => {
  it.each([
    { name: 'defaults for 63.5 GB free', free: 63.5 * GB, speed: null, want: 47 },
    { name: 'nothing free still says a minute', free: 0, speed: null, want: 1 },
    { name: 'measured speeds', free: 60 * GB, speed: speed(100, 200), want: 15 },
    { name: 'a measured 0 MB/s falls back to the defaults', free: 63.5 * GB, speed: speed(0, 0), want: 47 },
    { name: 'a failed measurement falls back to the defaults', free: 63.5 * GB, speed: { write_mbs: null, read_mbs: null, error: 'io' as const }, want: 47 },
    // 3 GB at 50 and 150 MB/s: 60 + 20 = 80 s, 1.33 min.
    { name: 'rounds to the nearest minute', free: 3 * GB, speed: speed(50, 150), want: 1 },
    // 4.5 GB at 50 and 150 MB/s: 90 s, 1.5 min rounds up.
    { name: 'a half rounds up', free: 4.5 * GB, speed: speed(50, 150), want: 2 },
  ])('$name', ({ free, speed: s, want }) => {
    expect(verifyMinutes(free, s)).toBe(want);
  });
});

describe('verifyProgress', () => {
  it.each<{ name: string; over: Partial<VerifyStatus>; want: number }>([
    { name: 'halfway through writing', over: { phase: 'write', written_bytes: 512 * MIB }, want: 25 },
    { name: 'reading starts', over: { phase: 'read', verified_bytes: 0 }, want: 50 },
    { name: 'all read back, some bad', over: { phase: 'done', verified_bytes: 1000 * MIB, bad_bytes: 24 * MIB }, want: 100 },
    { name: 'no target', over: { phase: 'error', target_bytes: 0, written_bytes: 0, verified_bytes: 0 }, want: 0 },
    { name: 'nothing written, read phase', over: { phase: 'read', written_bytes: 0, verified_bytes: 0 }, want: 50 },
  ])('$name: $want %', ({ over, want }) => {
    expect(verifyProgress(status(over))).toBe(want);
  });
});

describe('verifyOutcome', () => {
  it.each<{ name: string; over: Partial<VerifyStatus>; want: ReturnType<typeof verifyOutcome> }>([
    { name: 'still running', over: { running: true, phase: 'read' }, want: { kind: 'running' } },
    { name: 'every byte read back', over: {}, want: { kind: 'real', verified: 1024 * MIB } },
    {
      name: 'bad bytes after 8 GB',
      over: { first_bad_at: 8e9, bad_bytes: 3 * MIB, verified_bytes: 1021 * MIB },
      want: { kind: 'fake', real: 8e9, bad: 3 * MIB },
    },
    {
      name: 'a write error with no bad bytes: correct up to what was written',
      over: { error: 'write_error_at:536870912', written_bytes: 512 * MIB, verified_bytes: 512 * MIB },
      want: { kind: 'fake', real: 512 * MIB, bad: 0 },
    },
    { name: 'cancelled', over: { phase: 'cancelled', verified_bytes: 0 }, want: { kind: 'cancelled' } },
    { name: 'cancelled after a write error', over: { phase: 'cancelled', error: 'write_error_at:0' }, want: { kind: 'cancelled' } },
    { name: 'too little room', over: { phase: 'error', error: 'no_space', verified_bytes: 0 }, want: { kind: 'failed', key: 'usb.err.no_space' } },
    { name: 'test folder refused', over: { phase: 'error', error: 'mkdir:Read-only file system (os error 30)', verified_bytes: 0 }, want: { kind: 'failed', key: 'usb.err.io' } },
    { name: 'test file refused', over: { phase: 'error', error: 'open:Permission denied (os error 13)', verified_bytes: 0 }, want: { kind: 'failed', key: 'usb.err.io' } },
  ])('$name', ({ over, want }) => {
    expect(verifyOutcome(status(over))).toEqual(want);
  });
});

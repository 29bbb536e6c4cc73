import type { CommandName } from '../command-names';
import { readSampleQuery, type SampleQuery } from '../query';
import type { CableDevice } from '../records';
import type { DevSample } from './dev-sample';
import { sampleDevice } from './sample-device';
import {
  SAMPLE_ANDROID,
  SAMPLE_CPUZ,
  SAMPLE_HEADSET_PLUG,
  SAMPLE_IDS,
  SAMPLE_IPAD,
  SAMPLE_SERIAL,
  SAMPLE_STICK,
  SAMPLE_STOCK_PATH,
  SAMPLE_VERIFY_DONE,
  sampleCrashes,
  sampleLive,
} from './sample-fixed';

const DELAY_MS = 600;
const PLUG_AFTER_MS = 5000;

let sample: Promise<DevSample> | null = null;
const loadSample = () => (sample ??= import('./dev-sample').then((m) => m.devSample));

const query = (): SampleQuery => readSampleQuery(typeof location === 'undefined' ? '' : location.search);
const later = <T>(ms: number, answer: () => T | Promise<T>): Promise<T> =>
  new Promise((resolve, reject) => setTimeout(() => Promise.resolve().then(answer).then(resolve, reject), ms));
const fromSample = <T>(ms: number, pick: (s: DevSample) => T): Promise<T> => later(ms, () => loadSample().then(pick));

function cableAnswer(): CableDevice[] {
  // performance.now() counts from the page's own start, however late this module loads.
  return query().plug && performance.now() >= PLUG_AFTER_MS ? [SAMPLE_HEADSET_PLUG] : [];
}

function vibrate(): boolean {
  return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' && navigator.vibrate(600);
}

type Args = Record<string, unknown>;

const answers: Record<CommandName, (args: Args) => Promise<unknown>> = {
  device_info: () => fromSample(0, (s) => sampleDevice(s.device, query().platform)),
  security_checks: () => fromSample(DELAY_MS, (s) => s.security),
  hardware_details: () => fromSample(DELAY_MS, (s) => s.details),
  deep_info: () => fromSample(DELAY_MS, (s) => s.deep),
  win_extra: () => later(DELAY_MS, () => null),
  system_crashes: () => later(DELAY_MS, () => sampleCrashes(Date.now())),
  list_apps: () => fromSample(DELAY_MS, (s) => s.storage.apps),
  startup_items: () => fromSample(DELAY_MS, (s) => s.storage.startup),
  software_updates: () => fromSample(DELAY_MS, (s) => s.software),
  cpuz_info: () => later(DELAY_MS, () => SAMPLE_CPUZ),
  run_benchmarks: () => fromSample(4000, (s) => s.bench),
  stress_cpu: (args) => {
    const secs = Math.max(0, Math.floor(Number(args.secs) || 0));
    return later(secs * 1000, () => Array.from({ length: secs }, (_, i) => 1200 - 4 * i));
  },
  storage_scan: () => fromSample(1500, (s) => s.storage.scan),
  battery_sample: () =>
    later(0, () => ({ pct: 80, plugged: false, watts: Math.round((6.2 + Math.random()) * 10) / 10, full_wh: 52 })),
  gpu_sample: () => later(0, () => null),
  fan_speeds: () =>
    later(0, () => ({
      fans: [0, 1].map(() => ({ rpm: 1700 + Math.round(Math.random() * 120), min: 1200, max: 5700 })),
    })),
  this_ids: () => later(DELAY_MS, () => SAMPLE_IDS),
  full_serial: () => later(0, () => SAMPLE_SERIAL),
  live_stats: () => later(0, sampleLive),
  open_system: () => later(0, () => false),
  reveal_file: () => later(0, () => false),
  save_to_downloads: (args) => later(0, () => String(args.name ?? '')),
  share_airdrop: () => later(0, () => false),
  usb_list: () => later(0, () => [SAMPLE_STICK]),
  usb_speed: () => later(2000, () => ({ write_mbs: 38, read_mbs: 112, error: null })),
  usb_verify_start: () => later(0, () => true),
  usb_verify_status: () => later(DELAY_MS, () => SAMPLE_VERIFY_DONE),
  usb_verify_cancel: () => later(0, () => null),
  usb_stock_file: () => later(DELAY_MS, () => (query().usb ? SAMPLE_STOCK_PATH : null)),
  usb_stock_add: () => later(DELAY_MS, () => (query().usb ? SAMPLE_STOCK_PATH : null)),
  cable_peek: () => later(DELAY_MS, cableAnswer),
  ios_devices: () => later(DELAY_MS, () => [SAMPLE_IPAD]),
  android_devices: () => later(DELAY_MS, () => SAMPLE_ANDROID),
  phone_vibrate: () => later(DELAY_MS, vibrate),
  phone_keys: () => later(DELAY_MS, () => []),
};

/** What a command answers when the page runs outside the native window. */
export function sampleAnswer(name: CommandName, args: Args = {}): Promise<unknown> {
  return answers[name](args);
}

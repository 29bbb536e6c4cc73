import type { RamStick } from '../bridge/records';

export interface RamFacts {
  modules: number;
  slots: number;
  free: number;
  mixed: boolean;
  dual: boolean;
}

// "Controller0" or "ChannelA" names a channel; a slot text without either is its own token.
const CHANNEL = /controller\d|channel[a-z]/i;

function channelToken(slot: string): string {
  return slot.match(CHANNEL)?.[0].toLowerCase() ?? slot;
}

/** What the memory modules say about upgrades and whether they are the factory-fitted ones. */
export function ramFacts(ram: RamStick[], ramSlots: number | null): RamFacts {
  const modules = ram.length;
  const makers = new Set(ram.map((s) => (s.maker ?? '').toLowerCase()).filter((m) => m !== ''));
  const speeds = new Set(ram.map((s) => s.speed).filter((v) => v !== null));
  const slots = ramSlots ?? modules;
  return {
    modules,
    slots,
    free: Math.max(0, slots - modules),
    mixed: modules >= 2 && (makers.size > 1 || speeds.size > 1),
    dual: modules >= 2 && new Set(ram.map((s) => channelToken(s.slot))).size >= 2,
  };
}

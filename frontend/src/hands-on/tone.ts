export type Side = 'left' | 'right' | 'both';

export const TONES: Readonly<Record<Side, { hz: number; pan: number }>> = {
  left: { hz: 440, pan: -1 },
  right: { hz: 660, pan: 1 },
  both: { hz: 550, pan: 0 },
};

/** One 1.2 s sine tone on one side: a short fade in and a long fade out, so it neither clicks nor lingers. */
export function playTone(context: AudioContext, side: Side): void {
  const { hz, pan } = TONES[side];
  const now = context.currentTime;
  const oscillator = context.createOscillator();
  oscillator.type = 'sine';
  oscillator.frequency.value = hz;
  const gain = context.createGain();
  gain.gain.setValueAtTime(0.0001, now);
  gain.gain.exponentialRampToValueAtTime(0.4, now + 0.05);
  gain.gain.exponentialRampToValueAtTime(0.0001, now + 1.1);
  const panner = context.createStereoPanner();
  panner.pan.value = pan;
  oscillator.connect(gain).connect(panner).connect(context.destination);
  oscillator.start(now);
  oscillator.stop(now + 1.2);
}

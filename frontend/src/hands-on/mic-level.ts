export const MIC_SAMPLES = 1024;
const HEARD_RMS = 0.03;

/** Root mean square of one frame of samples, the meter's level (0 to 1) and whether it counts as sound. */
export function micLevel(samples: Float32Array): { rms: number; level: number; heard: boolean } {
  let sum = 0;
  for (const s of samples) sum += s * s;
  const rms = Math.sqrt(sum / MIC_SAMPLES);
  return { rms, level: Math.min(1, rms * 6), heard: rms > HEARD_RMS };
}

/** The sum of the sizes; a missing size counts 0. */
export const totalBytes = (files: readonly { bytes: number | null }[]): number =>
  files.reduce((sum, f) => sum + (f.bytes ?? 0), 0);

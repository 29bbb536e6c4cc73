/** The monospace stack for serials, IMEIs and addresses. */
export const MONO_FONT = 'ui-monospace, SFMono-Regular, Menlo, Consolas, monospace';

/** The graphics renderer a new WebGL context reports through its debug extension, or null. */
export function webglRenderer(): string | null {
  try {
    const gl = document.createElement('canvas').getContext('webgl');
    const ext = gl?.getExtension('WEBGL_debug_renderer_info');
    if (!gl || !ext) return null;
    const name = String(gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) ?? '').trim();
    gl.getExtension('WEBGL_lose_context')?.loseContext();
    return name === '' ? null : name;
  } catch {
    return null;
  }
}

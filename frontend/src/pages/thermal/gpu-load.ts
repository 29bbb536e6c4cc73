const VERTEX = `attribute vec2 p;
void main() { gl_Position = vec4(p, 0.0, 1.0); }`;

const FRAGMENT = `precision highp float;
uniform float t;
uniform vec2 r;
void main() {
  vec2 u = gl_FragCoord.xy / r;
  float v = 0.0;
  for (int i = 0; i < 500; i++) {
    float f = float(i);
    v += sin(u.x * 12.0 + f * 0.07 + t) * cos(u.y * 9.0 - f * 0.05 + t * 1.3);
    u += vec2(sin(v), cos(v)) * 0.002;
  }
  gl_FragColor = vec4(0.1 + 0.4 * abs(sin(v)), 0.6 + 0.3 * sin(v * 0.5), 0.4 + 0.3 * cos(v), 1.0);
}`;

const CORNERS = new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]);
const DRAWS_PER_FRAME = 4;

function shader(gl: WebGLRenderingContext, type: number, source: string): WebGLShader | null {
  const s = gl.createShader(type);
  if (!s) return null;
  gl.shaderSource(s, source);
  gl.compileShader(s);
  return s;
}

function program(gl: WebGLRenderingContext): WebGLProgram | null {
  const vs = shader(gl, gl.VERTEX_SHADER, VERTEX);
  const fs = shader(gl, gl.FRAGMENT_SHADER, FRAGMENT);
  const prog = gl.createProgram();
  if (!vs || !fs || !prog) return null;
  gl.attachShader(prog, vs);
  gl.attachShader(prog, fs);
  gl.linkProgram(prog);
  return gl.getProgramParameter(prog, gl.LINK_STATUS) ? prog : null;
}

function webgl(canvas: HTMLCanvasElement): WebGLRenderingContext | null {
  try {
    return canvas.getContext('webgl', { powerPreference: 'high-performance', antialias: false });
  } catch {
    return null;
  }
}

/** Keeps the graphics processor busy drawing on `canvas`; answers the stop. */
export function gpuLoad(canvas: HTMLCanvasElement): () => void {
  const gl = webgl(canvas);
  const prog = gl && program(gl);
  if (!gl || !prog) return () => undefined;
  const ctx = gl;
  ctx.useProgram(prog);
  ctx.bindBuffer(ctx.ARRAY_BUFFER, ctx.createBuffer());
  ctx.bufferData(ctx.ARRAY_BUFFER, CORNERS, ctx.STATIC_DRAW);
  const p = ctx.getAttribLocation(prog, 'p');
  ctx.enableVertexAttribArray(p);
  ctx.vertexAttribPointer(p, 2, ctx.FLOAT, false, 0, 0);
  ctx.uniform2f(ctx.getUniformLocation(prog, 'r'), canvas.width, canvas.height);
  const t = ctx.getUniformLocation(prog, 't');
  const start = performance.now();
  let stopped = false;
  let frames = 0;
  const frame = () => {
    if (stopped) return;
    canvas.dataset.frames = String(++frames);
    ctx.uniform1f(t, (performance.now() - start) / 1000);
    for (let i = 0; i < DRAWS_PER_FRAME; i++) ctx.drawArrays(ctx.TRIANGLE_STRIP, 0, 4);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return () => {
    stopped = true;
  };
}

// A blurred box-shadow is blurred again each time anything near its card repaints, and a live
// sample repaints around several cards every 2 s. So the shell cards' shadow is painted once
// here, by the page's own canvas with the same blur, into an image that the style sheet lays
// around each card as a border image: a repaint then only copies pixels.

interface Shadow {
  x: number;
  y: number;
  blur: number;
  colour: string;
}

// Gaussian tails beyond two standard deviations are below a tenth of a percent of opacity here.
const TAIL = 2;
const FAR = 10_000;

let painted: string | null = null;

/** Reads a list of plain outer shadows ("x y blur colour", comma-separated); null for anything else. */
export function parseShadows(text: string): Shadow[] | null {
  const shadows: Shadow[] = [];
  for (const part of text.split(/,(?![^(]*\))/)) {
    const words = part.trim().split(/\s+(?![^(]*\))/);
    if (words.length !== 4 || words.includes('inset')) return null;
    const [x, y, blur] = words.slice(0, 3).map((w) => (w === '0' ? 0 : w.endsWith('px') ? Number(w.slice(0, -2)) : NaN));
    if (![x, y, blur].every(Number.isFinite) || blur < 0) return null;
    shadows.push({ x, y, blur, colour: words[3] });
  }
  return shadows.length ? shadows : null;
}

/** How far the shadow reaches outside a card's edges, and how far its corners reach inside them. */
export function shadowReach(shadows: Shadow[], radius: number) {
  const out = { top: 0, right: 0, bottom: 0, left: 0 };
  const inside = { top: 0, right: 0, bottom: 0, left: 0 };
  for (const s of shadows) {
    const tail = Math.ceil((TAIL * s.blur) / 2);
    out.top = Math.max(out.top, tail - s.y);
    out.bottom = Math.max(out.bottom, tail + s.y);
    out.left = Math.max(out.left, tail - s.x);
    out.right = Math.max(out.right, tail + s.x);
    inside.top = Math.max(inside.top, radius + tail + s.y);
    inside.bottom = Math.max(inside.bottom, radius + tail - s.y);
    inside.left = Math.max(inside.left, radius + tail + s.x);
    inside.right = Math.max(inside.right, radius + tail - s.x);
  }
  return { out, inside };
}

function drawShadow(shadows: Shadow[], radius: number, scale: number): { url: string; reach: ReturnType<typeof shadowReach> } | null {
  const reach = shadowReach(shadows, radius);
  const { out, inside } = reach;
  const width = out.left + inside.left + 1 + inside.right + out.right;
  const height = out.top + inside.top + 1 + inside.bottom + out.bottom;
  const canvas = document.createElement('canvas');
  canvas.width = Math.ceil(width * scale);
  canvas.height = Math.ceil(height * scale);
  const g = canvas.getContext('2d');
  if (!g || typeof g.roundRect !== 'function') return null;
  g.scale(scale, scale);
  const card = (dx: number) => {
    g.beginPath();
    g.roundRect(out.left + dx, out.top, width - out.left - out.right, height - out.top - out.bottom, radius);
  };
  // The first shadow of a CSS list lies on top, so it is drawn last. Only the shadow is wanted:
  // the card itself is drawn far off the canvas and its shadow thrown back.
  for (const s of [...shadows].reverse()) {
    g.save();
    g.shadowColor = s.colour;
    g.shadowBlur = s.blur * scale;
    g.shadowOffsetX = (FAR + s.x) * scale;
    g.shadowOffsetY = s.y * scale;
    card(-FAR);
    g.fill();
    g.restore();
  }
  // An outer shadow is never seen under its own card.
  g.globalCompositeOperation = 'destination-out';
  card(0);
  g.fill();
  return { url: canvas.toDataURL('image/png'), reach };
}

/**
 * Paints the image from the `--glass-shadow` and `--r-xl` tokens of the root and hands it to the
 * style sheet; without a canvas the cards keep their plain box-shadow. Repaints only when the
 * tokens change (a theme may redefine them).
 */
export function paintGlassShadow(root: HTMLElement = document.documentElement): void {
  const style = getComputedStyle(root);
  const token = style.getPropertyValue('--glass-shadow').trim();
  const radius = Number.parseFloat(style.getPropertyValue('--r-xl'));
  const scale = Math.max(1, Math.ceil(window.devicePixelRatio || 1));
  const key = `${token}|${radius}|${scale}`;
  if (key === painted) return;
  painted = key;
  const shadows = parseShadows(token);
  const image = shadows && Number.isFinite(radius) ? drawShadow(shadows, radius, scale) : null;
  if (!image) {
    root.removeAttribute('data-glass-shadow');
    return;
  }
  const { out, inside } = image.reach;
  const set = (name: string, value: string) => root.style.setProperty(name, value);
  set('--glass-shadow-image', `url("${image.url}")`);
  for (const side of ['top', 'right', 'bottom', 'left'] as const) {
    set(`--glass-shadow-${side}`, `${out[side]}px`);
    set(`--glass-shadow-${side}-slice`, `${out[side] + inside[side]}px`);
  }
  set('--glass-shadow-slice', (['top', 'right', 'bottom', 'left'] as const).map((side) => (out[side] + inside[side]) * scale).join(' '));
  root.setAttribute('data-glass-shadow', '');
}

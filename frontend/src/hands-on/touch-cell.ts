export const TOUCH_COLS = 6;
export const TOUCH_ROWS = 12;
export const TOUCH_CELLS = TOUCH_COLS * TOUCH_ROWS;

interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The grid cell under a point (row x 6 + column from the top left), or null outside the grid. */
export function touchCell(x: number, y: number, box: Box): number | null {
  if (box.width <= 0 || box.height <= 0) return null;
  const col = Math.floor(((x - box.left) / box.width) * TOUCH_COLS);
  const row = Math.floor(((y - box.top) / box.height) * TOUCH_ROWS);
  if (col < 0 || col >= TOUCH_COLS || row < 0 || row >= TOUCH_ROWS) return null;
  return row * TOUCH_COLS + col;
}

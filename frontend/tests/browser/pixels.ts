import type { Page } from 'playwright-core';

/** Largest and mean difference of one colour channel between two screenshots of the same size. */
export function pixelDifference(page: Page, a: Buffer, b: Buffer): Promise<{ max: number; mean: number }> {
  return page.evaluate(
    async ([pa, pb]) => {
      const pixels = async (png: string) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const g = canvas.getContext('2d')!;
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height).data;
      };
      const [p, q] = await Promise.all([pixels(pa), pixels(pb)]);
      if (p.length !== q.length) return { max: Infinity, mean: Infinity };
      let max = 0;
      let sum = 0;
      for (let i = 0; i < p.length; i++) {
        if (i % 4 === 3) continue;
        const d = Math.abs(p[i] - q[i]);
        max = Math.max(max, d);
        sum += d;
      }
      return { max, mean: sum / ((p.length / 4) * 3) };
    },
    [a.toString('base64'), b.toString('base64')] as const,
  );
}

import { memo } from 'react';
import { Icon } from '../icon';

interface IconSquareProps {
  name: string;
  colour?: string | null;
  size?: number;
  iconSize?: number;
  radius?: number;
}

/** An icon on a small square, white on the colour when one is given; drawn again only when its props change. */
export const IconSquare = memo(function IconSquare({ name, colour, size = 30, iconSize = 16, radius }: IconSquareProps) {
  const style = colour
    ? { background: colour, color: '#fff' }
    : { background: 'var(--mist)', color: 'var(--ink-2)' };
  return (
    <span
      className="ico-sq"
      style={{ ...style, width: size, height: size, borderRadius: radius, display: 'grid', placeItems: 'center', flex: 'none' }}
    >
      <Icon name={name} size={iconSize} />
    </span>
  );
});

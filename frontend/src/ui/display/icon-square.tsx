import { Icon } from '../icon';

interface IconSquareProps {
  name: string;
  colour?: string | null;
  size?: number;
}

/** A 16 px icon on a small square, white on the colour when one is given. */
export function IconSquare({ name, colour, size = 30 }: IconSquareProps) {
  const style = colour
    ? { background: colour, color: '#fff' }
    : { background: 'var(--mist)', color: 'var(--ink-2)' };
  return (
    <span className="ico-sq" style={{ ...style, width: size, height: size, display: 'grid', placeItems: 'center', flex: 'none' }}>
      <Icon name={name} size={16} />
    </span>
  );
}

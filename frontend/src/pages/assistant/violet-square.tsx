import { Icon } from '../../ui/icon';

export function VioletSquare({ size, iconSize }: { size: number; iconSize: number }) {
  return (
    <span className="row" style={{ width: size, height: size, borderRadius: 12, background: '#7c3aed', color: '#fff', justifyContent: 'center', flex: 'none' }}>
      <Icon name="sparkle" size={iconSize} />
    </span>
  );
}

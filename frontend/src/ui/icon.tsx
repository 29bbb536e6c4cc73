import { memo, type CSSProperties } from 'react';
import { iconPath, type IconName } from './icon-paths';

export interface IconProps {
  name: IconName | (string & {});
  size?: number;
  className?: string;
  style?: CSSProperties;
}

// Drawn again only when its props change: a live sample re-renders the cards around many icons.
export const Icon = memo(function Icon({ name, size = 20, className, style }: IconProps) {
  return (
    <svg
      className={className ? `ic ${className}` : 'ic'}
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
      style={style}
    >
      <path d={iconPath(name)} />
    </svg>
  );
});

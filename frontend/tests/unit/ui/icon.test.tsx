import { act, type ReactElement } from 'react';
import { createRoot } from 'react-dom/client';
import { describe, expect, it } from 'vitest';
import { Icon } from '../../../src/ui/icon';
import { iconPaths, type IconName } from '../../../src/ui/icon-paths';

const iconNames = Object.keys(iconPaths) as IconName[];

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function draw(element: ReactElement) {
  const host = document.createElement('div');
  const root = createRoot(host);
  act(() => root.render(element));
  const svg = host.querySelector('svg')!;
  act(() => root.unmount());
  return svg;
}

describe('Icon', () => {
  it('knows the whole set', () => {
    expect(iconNames).toHaveLength(47);
  });

  it.each(iconNames)('draws %s as one stroked path', (name) => {
    const svg = draw(<Icon name={name} />);
    const paths = svg.querySelectorAll('path');
    expect(paths).toHaveLength(1);
    expect(paths[0].getAttribute('d')).toMatch(/^M[\d.]+[ ,]?[\d.]+/);
    expect(svg.getAttribute('viewBox')).toBe('0 0 24 24');
    expect(svg.getAttribute('stroke')).toBe('currentColor');
    expect(svg.getAttribute('aria-hidden')).toBe('true');
  });

  it.each([
    ['a default icon', <Icon name="check" />, '20', 'ic'],
    ['a sized icon with a class', <Icon name="check" size={14} className="spin" />, '14', 'ic spin'],
  ])('sizes %s', (_, element, size, className) => {
    const svg = draw(element);
    expect(svg.getAttribute('width')).toBe(size);
    expect(svg.getAttribute('height')).toBe(size);
    expect(svg.getAttribute('class')).toBe(className);
  });

  it.each(['nope', 'constructor', ''])('draws an empty path for the unknown name %j', (name) => {
    expect(draw(<Icon name={name} />).querySelector('path')!.getAttribute('d')).toBe('');
  });
});

import type { ComponentChildren } from 'preact';

export type RingProps = { value: number; size?: number; stroke?: number; children?: ComponentChildren };

export const clampUnit = (value: number) => Math.min(1, Math.max(0, Number.isFinite(value) ? value : 0));

/** A circular progress track, filled clockwise from the top, with content in its middle. */
export function Ring({ value, size = 120, stroke = 10, children }: RingProps) {
  const radius = (size - stroke) / 2;
  const circumference = 2 * Math.PI * radius;
  const centre = size / 2;
  const circle = { cx: centre, cy: centre, r: radius, 'stroke-width': stroke };
  return (
    <div class="ring" style={{ width: `${size}px`, height: `${size}px` }}>
      <svg viewBox={`0 0 ${size} ${size}`} aria-hidden="true">
        <circle class="ring-track" {...circle} />
        <circle
          class="ring-fill"
          {...circle}
          stroke-dasharray={circumference}
          stroke-dashoffset={circumference * (1 - clampUnit(value))}
          transform={`rotate(-90 ${centre} ${centre})`}
        />
      </svg>
      <div class="ring-content">{children}</div>
    </div>
  );
}

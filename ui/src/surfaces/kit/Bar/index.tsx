import { clampUnit } from '../Ring';

export type BarProps = { value: number; label: string };

/** A thin progress bar, 0 to 100 for assistive technology. */
export function Bar({ value, label }: BarProps) {
  const part = clampUnit(value);
  return (
    <div class="bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(part * 100)} aria-label={label}>
      <span class="bar-fill" style={{ inlineSize: `${part * 100}%` }} />
    </div>
  );
}

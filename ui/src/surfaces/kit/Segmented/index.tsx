import { useId } from 'preact/hooks';
import { useHeldValue } from '../hooks/useHeldValue';

export type SegmentedOption<V extends string> = { value: V; label: string };
export type SegmentedProps<V extends string> = {
  label: string;
  options: readonly SegmentedOption<V>[];
  /** The value held by the owner: the hub, the server or the page. */
  value: V;
  /** Asks for a choice; a returned promise is the send, and the row shows its outcome when it ends. */
  onChange: (value: V) => Promise<unknown> | void;
};

/**
 * A row of exclusive choices made of radio inputs, so the keyboard moves between them. The
 * choice shows at once; once its send has ended the row shows the held value again, so a
 * refused choice does not stay checked.
 */
export function Segmented<V extends string>({ label, options, value, onChange }: SegmentedProps<V>) {
  const group = useId();
  const held = useHeldValue(value);
  return (
    <div class="segmented" role="radiogroup" aria-label={label}>
      {options.map((option) => (
        <label key={option.value} class={option.value === held.value ? 'on' : undefined}>
          <input
            type="radio"
            name={group}
            value={option.value}
            checked={option.value === held.value}
            onChange={() => void held.send(option.value, async (choice) => onChange(choice))}
          />
          {option.label}
        </label>
      ))}
    </div>
  );
}

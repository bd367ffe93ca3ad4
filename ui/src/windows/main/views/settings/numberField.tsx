import { useState } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { useLeaveField, type FieldChange } from '../../../../surfaces/kit';
import { readWholeNumber } from './fieldRules';
import { numberFieldStep, type NumberFieldSpec } from './settingsSections';

export type NumberFieldProps = {
  spec: NumberFieldSpec;
  stored: number;
  /** The record the stored value came from: a reload brings a new one. */
  source: object;
  /** Sends the new value; resolves whether it went through. */
  onSave: (value: number) => Promise<boolean>;
};

/** A setting in whole minutes, sent when the field is left or Enter is pressed. */
export function NumberField({ spec, stored, source, onSave }: NumberFieldProps) {
  const [refused, setRefused] = useState(false);
  // Judged against what the field showed when the user began: the stored value, or the number
  // last sent while its save is on its way.
  const decide = (text: string, shown: string): FieldChange<number> => {
    const value = readWholeNumber(text, spec.min, spec.max);
    setRefused(value === null);
    if (value === null) return { request: null, revert: true };
    return { request: value === Number(shown) ? null : value, revert: false };
  };
  const field = useLeaveField(String(stored), source, decide, onSave);
  const leave = () => {
    // A half-typed entry is not a number either: the range is shown as for one out of it.
    if (field.unreadable) setRefused(true);
    field.commit();
  };

  return (
    <label class="stop-row">
      <span>{spec.label(t)}</span>
      <input
        type="number"
        class="ltr"
        min={spec.min}
        max={spec.max}
        step={numberFieldStep}
        value={field.text}
        onInput={(e) => field.input(e.currentTarget)}
        onBlur={leave}
        onKeyDown={(e) => {
          if (e.key !== 'Enter') return;
          e.preventDefault();
          leave();
        }}
      />
      <span class="muted">{refused ? spec.range(t) : spec.unit(t)}</span>
    </label>
  );
}

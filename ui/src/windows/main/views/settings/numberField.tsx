import { useEffect, useRef, useState } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { useSaveOnRemoval } from '../../../../surfaces/kit';
import { readWholeNumber } from './fieldRules';
import { numberFieldStep, type NumberFieldSpec } from './settingsSections';

export type NumberFieldProps = {
  spec: NumberFieldSpec;
  stored: number;
  /** Sends the new value; resolves whether it went through. */
  onSave: (value: number) => Promise<boolean>;
};

/** A setting in whole minutes, sent when the field is left or Enter is pressed. */
export function NumberField({ spec, stored, onSave }: NumberFieldProps) {
  const [text, setText] = useState(String(stored));
  const [refused, setRefused] = useState(false);
  // Enter and then leaving the field send one change, not two.
  const sending = useRef<number | null>(null);
  useEffect(() => {
    setText(String(stored));
    sending.current = null;
  }, [stored]);

  // Typed since the field was last sent or refused.
  const typed = useRef(false);
  const commit = () => {
    typed.current = false;
    const value = readWholeNumber(text, spec.min, spec.max);
    if (value === null) {
      setRefused(true);
      setText(String(stored));
      return;
    }
    setRefused(false);
    if (value === stored || value === sending.current) return;
    sending.current = value;
    void onSave(value).then((ok) => {
      if (!ok && sending.current === value) sending.current = null;
    });
  };
  useSaveOnRemoval(() => typed.current && commit());

  return (
    <label class="stop-row">
      <span>{spec.label(t)}</span>
      <input
        type="number"
        class="ltr"
        min={spec.min}
        max={spec.max}
        step={numberFieldStep}
        value={text}
        onInput={(e) => {
          typed.current = true;
          setText(e.currentTarget.value);
        }}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key !== 'Enter') return;
          e.preventDefault();
          commit();
        }}
      />
      <span class="muted">{refused ? spec.range(t) : spec.unit(t)}</span>
    </label>
  );
}

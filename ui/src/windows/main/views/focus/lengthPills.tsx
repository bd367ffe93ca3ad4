import { useEffect, useRef } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { maxFocusMinutes, type FocusLengthOption } from '../../../../shared/time';

/** What the typed length reads as when the field holds text that is no number at all. */
const unreadable = ' ';

type Props = {
  options: readonly FocusLengthOption[];
  /** The pill shown as chosen; none while a typed length wins. */
  length: number | null;
  /** The typed length's text; empty while a pill is chosen. */
  custom: string;
  onPick: (minutes: number) => void;
  onCustom: (text: string) => void;
};

/** The offered lengths as pills, and a last pill to type one's own. */
export function LengthPills({ options, length, custom, onPick, onCustom }: Props) {
  const field = useRef<HTMLInputElement>(null);
  // The field is left to itself while typing, since a number field reports "abc" as no value; it
  // is only emptied when a pill is chosen, and given the kept text when it is shown anew.
  useEffect(() => {
    const input = field.current;
    if (!input) return;
    if (custom === '') input.value = '';
    else if (custom !== unreadable && input.value !== custom) input.value = custom;
  }, [custom]);
  const typed = (input: HTMLInputElement) => onCustom(input.validity.badInput ? unreadable : input.value);
  return (
    <fieldset class="focus-lengths">
      <legend class="panel-label">{t.focusLengthLabel}</legend>
      {options.map((option) => (
        <label key={option.minutes} class={option.minutes === length ? 'on' : undefined}>
          <input type="radio" name="focus-length" checked={option.minutes === length} onChange={() => onPick(option.minutes)} />
          {t.focusMinutes(option.minutes, option.estimate)}
        </label>
      ))}
      <label class={custom === '' ? 'custom' : 'custom on'}>
        <span class="sr-only">{t.focusCustom}</span>
        <input
          ref={field}
          type="number"
          class="ltr"
          min={1}
          max={maxFocusMinutes}
          placeholder={t.focusCustom}
          onInput={(event) => typed(event.currentTarget)}
        />
      </label>
    </fieldset>
  );
}

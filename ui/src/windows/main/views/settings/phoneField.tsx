import { useState } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { useLeaveField, type FieldChange } from '../../../../surfaces/kit';
import { readPhone } from './fieldRules';

/** A country calling code for the example; any E.164 number is accepted. */
const phonePlaceholder = '+972…';

export type PhoneFieldProps = {
  stored: string | null;
  /** The record the stored number came from: a reload brings a new one. */
  source: object;
  /** Sends the new number (null: none); resolves whether it went through. */
  onSave: (phone: string | null) => Promise<boolean>;
};

/** The number to send; null clears it. */
type PhoneChange = { phone: string | null };

/** The number the escalation call goes to, sent when the field is left or Enter is pressed. */
export function PhoneField({ stored, source, onSave }: PhoneFieldProps) {
  const [refused, setRefused] = useState(false);
  // Judged against what the field showed when the user began, as the number field is.
  const decide = (text: string, shown: string): FieldChange<PhoneChange> => {
    const entry = readPhone(text);
    setRefused(!entry.ok);
    // A refused number stays in the field, to be mended.
    const before = readPhone(shown);
    if (!entry.ok || (before.ok && entry.phone === before.phone)) return { request: null, revert: false };
    return { request: { phone: entry.phone }, revert: false };
  };
  const field = useLeaveField(stored ?? '', source, decide, (change) => onSave(change.phone));

  const hint = refused ? t.callPhoneInvalid : stored ? t.callPhoneUnit : t.callNoPhone;
  return (
    <label class="stop-row">
      <span>{t.callPhone}</span>
      <input
        type="tel"
        class="ltr"
        dir="ltr"
        placeholder={phonePlaceholder}
        value={field.text}
        onInput={(e) => field.input(e.currentTarget)}
        onBlur={field.commit}
        onKeyDown={(e) => {
          if (e.key !== 'Enter') return;
          e.preventDefault();
          field.commit();
        }}
      />
      <span class="muted">{hint}</span>
    </label>
  );
}

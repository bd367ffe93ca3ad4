import { useEffect, useRef, useState } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { useSaveOnRemoval } from '../../../../surfaces/kit';
import { readPhone } from './fieldRules';

/** A country calling code for the example; any E.164 number is accepted. */
const phonePlaceholder = '+972…';

export type PhoneFieldProps = {
  stored: string | null;
  /** Sends the new number (null: none); resolves whether it went through. */
  onSave: (phone: string | null) => Promise<boolean>;
};

const none = Symbol('nothing sent');

/** The number the escalation call goes to, sent when the field is left or Enter is pressed. */
export function PhoneField({ stored, onSave }: PhoneFieldProps) {
  const [text, setText] = useState(stored ?? '');
  const [refused, setRefused] = useState(false);
  const sending = useRef<string | null | typeof none>(none);
  useEffect(() => {
    setText(stored ?? '');
    sending.current = none;
  }, [stored]);

  // Typed since the field was last sent or refused.
  const typed = useRef(false);
  const commit = () => {
    typed.current = false;
    const entry = readPhone(text);
    if (!entry.ok) {
      setRefused(true); // the typed text stays, to be mended
      return;
    }
    setRefused(false);
    if (entry.phone === stored || entry.phone === sending.current) return;
    const phone = entry.phone;
    sending.current = phone;
    void onSave(phone).then((ok) => {
      if (!ok && sending.current === phone) sending.current = none;
    });
  };
  useSaveOnRemoval(() => typed.current && commit());

  const hint = refused ? t.callPhoneInvalid : stored ? t.callPhoneUnit : t.callNoPhone;
  return (
    <label class="stop-row">
      <span>{t.callPhone}</span>
      <input
        type="tel"
        class="ltr"
        dir="ltr"
        placeholder={phonePlaceholder}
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
      <span class="muted">{hint}</span>
    </label>
  );
}

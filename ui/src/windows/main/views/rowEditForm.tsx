// A list row turned into a small form: its title field first and focused, the row's own fields,
// then save and cancel.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { dictionary as t } from '../../../shared/i18n';

type Props = {
  /** The row's class beside `row`. */
  rowClass: string;
  title: string;
  onTitle: (title: string) => void;
  onSave: () => void;
  onCancel: () => void;
  /** The save is on its way: a second one is not offered. */
  busy?: boolean;
  children: ComponentChildren;
};

export function RowEditForm({ rowClass, title, onTitle, onSave, onCancel, busy = false, children }: Props) {
  const first = useRef<HTMLInputElement>(null);
  useEffect(() => first.current?.focus(), []);
  return (
    <li class={`row ${rowClass}`}>
      <form
        class="editor"
        onSubmit={(e) => {
          e.preventDefault();
          onSave();
        }}
      >
        <label>
          {t.titleLabel}
          <input ref={first} type="text" dir="auto" value={title} onInput={(e) => onTitle(e.currentTarget.value)} />
        </label>
        {children}
        <div class="editor-actions">
          <button type="submit" class="primary" disabled={busy}>
            {t.save}
          </button>
          <button type="button" class="ghost" onClick={onCancel}>
            {t.cancel}
          </button>
        </div>
      </form>
    </li>
  );
}

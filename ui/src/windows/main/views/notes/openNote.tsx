// The open note: read with its line breaks kept, or edited in a small form.
import type { Note } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { noteTitle, useKept } from '../../../../surfaces/kit';
import { RowEditForm } from '../rowEditForm';
import { useBusyAction } from '../useBusy';

type Props = { note: Note; onClose: () => void };

function NoteEditor({ note, onDone }: { note: Note; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  const [typed, setTyped, forget] = useKept('note-editor', () => ({ title: note.title ?? '', body: note.body }));
  const { title, body } = typed;
  const done = () => {
    forget();
    onDone();
  };

  const save = async () => {
    if (body.trim() === '') return;
    const trimmed = title.trim();
    // An emptied title sends none, so the stored one stays.
    const request = trimmed === '' ? { body } : { body, title: trimmed };
    if (await run((api) => api.updateNote(note.id, request))) done();
  };

  return (
    <RowEditForm
      rowClass="note-open"
      title={title}
      onTitle={(value) => setTyped((now) => ({ ...now, title: value }))}
      onSave={() => void save()}
      onCancel={done}
      busy={busy}
    >
      <textarea rows={8} dir="auto" aria-label={t.notesLabel} value={body} onInput={(e) => setTyped((now) => ({ ...now, body: e.currentTarget.value }))} />
    </RowEditForm>
  );
}

export function OpenNote({ note, onClose }: Props) {
  const { busy, run } = useBusyAction();
  const [editing, setEditing, stopEditing] = useKept('editing', false);
  if (editing) return <NoteEditor note={note} onDone={stopEditing} />;
  return (
    <li class="row note-open">
      <button type="button" class="link-button" aria-expanded="true" onClick={onClose}>
        <strong dir="auto">{noteTitle(note)}</strong>
      </button>
      <p class="body" dir="auto">
        {note.body}
      </p>
      <span class="actions">
        <button type="button" onClick={() => setEditing(true)}>
          {t.edit}
        </button>
        <button type="button" class="ghost" disabled={busy} onClick={() => void run((api) => api.deleteNote(note.id))}>
          {t.delete}
        </button>
      </span>
    </li>
  );
}

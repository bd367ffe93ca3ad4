// The open note: read with its line breaks kept, or edited in a small form.
import type { Note } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { isEmptyRequest, noteTitle, useFieldEdits, useKept } from '../../../../surfaces/kit';
import { RowEditForm } from '../rowEditForm';
import { useBusyAction } from '../useBusy';
import { noteUpdate } from './noteEdit';

type Props = { note: Note; onClose: () => void };

function NoteEditor({ note, onDone }: { note: Note; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  // Only what the user changed is kept: the rest shows the note as it is now, and is not sent.
  const fields = useFieldEdits('note-editor', { title: note.title ?? '', body: note.body });
  const { title, body } = fields.shown;
  const done = () => {
    fields.forget();
    onDone();
  };

  const save = async () => {
    const request = noteUpdate(fields.changed);
    if (request === null) return;
    if (isEmptyRequest(request)) return done();
    if (await run((api) => api.updateNote(note.id, request))) done();
  };

  return (
    <RowEditForm
      rowClass="note-open"
      title={title}
      onTitle={(value) => fields.type('title', value)}
      onSave={() => void save()}
      onCancel={done}
      busy={busy}
    >
      <textarea rows={8} dir="auto" aria-label={t.notesLabel} value={body} onInput={(e) => fields.type('body', e.currentTarget.value)} />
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

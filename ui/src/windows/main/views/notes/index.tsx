// Notes: a list filtered as the user types, one note open at a time, read or edited in place.
import type { ApiClient } from '../../../../shared/api';
import type { Note } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { filterNotes, KeepScope, noteTitle, relativeDayLabel, useKept, useLoader } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import type { NotesViewProps } from '../viewProps';
import { OpenNote } from './openNote';
import '../rows.css';

const allNotes = (api: ApiClient) => api.allNotes();

function ClosedNote({ note, now, onOpen }: { note: Note; now: Date; onOpen: () => void }) {
  return (
    <li
      class="row clickable"
      role="button"
      tabIndex={0}
      onClick={onOpen}
      onKeyDown={(e) => {
        if (e.key !== 'Enter' && e.key !== ' ') return;
        e.preventDefault();
        onOpen();
      }}
    >
      <span class="time">{relativeDayLabel(note.createdAt, now)}</span>
      <span class="title" dir="auto">
        {noteTitle(note)}
      </span>
    </li>
  );
}

export function NotesView({ api, now, reloadKey }: NotesViewProps) {
  const notes = useLoader(api, allNotes, reloadKey);
  const [filter, setFilter] = useKept('filter', '');
  const [openId, setOpenId] = useKept<string | null>('open-note', null);
  const all = notes.data ?? [];
  const shown = filterNotes(all, filter);
  return (
    <>
      <div class="view-head">
        <h1>{t.views.notes}</h1>
      </div>
      <input
        type="text"
        class="filter"
        dir="auto"
        placeholder={t.notesFilter}
        title={t.notesFilterHint}
        aria-label={t.notesFilter}
        value={filter}
        onInput={(e) => setFilter(e.currentTarget.value)}
      />
      <LoadState loading={notes.loading} failed={notes.failed} empty={all.length === 0} emptyText={t.notesEmpty} />
      {all.length > 0 && shown.length === 0 && <p class="muted">{t.noMatch}</p>}
      <ul class="rows">
        {shown.map((note) =>
          note.id === openId ? (
            // The note's editor and its typing are kept by the note, so a filter that hides it for
            // a moment, or another view, leaves them as they were.
            <KeepScope key={note.id} name={note.id}>
              <OpenNote note={note} onClose={() => setOpenId(null)} />
            </KeepScope>
          ) : (
            <ClosedNote key={note.id} note={note} now={now} onOpen={() => setOpenId(note.id)} />
          ),
        )}
      </ul>
    </>
  );
}

// The cards that load lists of their own: the inbox and the latest notes.
import type { ApiClient } from '../../../../shared/api';
import { dictionary as t } from '../../../../shared/i18n';
import { Card, noteTitle, relativeDayLabel, sortTasks, useLoader } from '../../../../surfaces/kit';
import { SeeAll } from './seeAll';

const inboxLength = 3;
const notesLength = 3;

export function InboxCard({ api, reloadKey }: { api: ApiClient | null; reloadKey: number }) {
  const inbox = useLoader(api, (client) => client.allTasks('inbox').then(sortTasks), reloadKey);
  const tasks = inbox.data ?? [];
  return (
    <Card icon="📥" title={t.views.inbox} action={<SeeAll view="inbox" />}>
      {tasks.length === 0 ? (
        <p class="muted">{t.inboxEmpty}</p>
      ) : (
        <>
          <p class="muted card-line">{t.inboxWaiting(tasks.length)}</p>
          <ul class="mini-list">
            {tasks.slice(0, inboxLength).map((task) => (
              <li key={task.id}>
                <span dir="auto">{task.title}</span>
              </li>
            ))}
          </ul>
        </>
      )}
    </Card>
  );
}

export function NotesCard({ api, now, reloadKey }: { api: ApiClient | null; now: Date; reloadKey: number }) {
  const notes = useLoader(api, (client) => client.allNotes(), reloadKey);
  const shown = (notes.data ?? []).slice(0, notesLength);
  return (
    <Card icon="📝" title={t.notesCardTitle} action={<SeeAll view="notes" />}>
      {shown.length === 0 ? (
        <p class="muted">{t.notesEmpty}</p>
      ) : (
        <ul class="mini-list">
          {shown.map((note) => (
            <li key={note.id}>
              <span dir="auto">{noteTitle(note)}</span>
              <span class="muted mini-when">{relativeDayLabel(note.createdAt, now)}</span>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

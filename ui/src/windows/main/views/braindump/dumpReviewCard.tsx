// The review of one brain dump: what the server made, by category, with moves, removal and undo.
import { dictionary as t } from '../../../../shared/i18n';
import { Card } from '../../../../surfaces/kit';
import { useBusyAction } from '../useBusy';
import {
  categoryIcons,
  moveCalls,
  movesOf,
  removalOf,
  visibleGroups,
  withEntryMoved,
  type DumpEntry,
  type DumpReview,
  type MoveTarget,
} from './dumpReview';

type Props = {
  review: DumpReview;
  /** Applies a change to the review shown when the change arrives. */
  onChange: (update: (review: DumpReview) => DumpReview) => void;
  /** Ends the review of this capture (a newer one stays). */
  onClose: (captureId: string) => void;
};

export function DumpReviewCard({ review, onChange, onClose }: Props) {
  const { busy, run: runAction } = useBusyAction();
  const { response } = review;
  const groups = visibleGroups(review);
  const settle = (entry: DumpEntry, next: DumpEntry['category'] | null) => onChange((current) => withEntryMoved(current, entry.ref.id, next));

  const move = async (entry: DumpEntry, target: MoveTarget) => {
    const { run, next } = moveCalls(entry, target);
    if (await runAction(run)) settle(entry, next);
  };

  const remove = async (entry: DumpEntry) => {
    const removal = removalOf(entry.ref);
    if (removal && (await runAction((api) => removal(api, entry.ref.id)))) settle(entry, null);
  };

  const undoAll = async () => {
    const groupId = response.groupId;
    if (groupId !== null && (await runAction((api) => api.undoGroup(groupId)))) onClose(response.captureId);
  };

  return (
    <Card icon="🗂️" title={t.dumpReviewTitle} className="dump-review">
      {response.status === 'pending' && <p class="muted">{t.dumpPending}</p>}
      {groups.length === 0 && response.status !== 'pending' && <p class="muted">{t.dumpNothing}</p>}
      {groups.map(({ category, entries }) => (
        <div class="dump-group" key={category}>
          <h3>
            <span aria-hidden="true">{categoryIcons[category]}</span> {t.dumpCategories[category]}
          </h3>
          <ul>
            {entries.map((entry) => (
              <li key={entry.ref.id}>
                <span class="dump-title" dir="auto">
                  {entry.ref.title}
                </span>
                <span class="dump-item-actions">
                  {movesOf(entry).map((target) => (
                    <button type="button" key={target} disabled={busy} onClick={() => move(entry, target)}>
                      {t.dumpMoves[target]}
                    </button>
                  ))}
                  {removalOf(entry.ref) && (
                    <button type="button" class="ghost" disabled={busy} onClick={() => remove(entry)}>
                      {t.dumpRemove}
                    </button>
                  )}
                </span>
              </li>
            ))}
          </ul>
        </div>
      ))}
      <div class="dump-actions">
        <button type="button" class="primary" onClick={() => onClose(response.captureId)}>
          {t.dumpKeepAll}
        </button>
        {response.groupId !== null && (
          <button type="button" class="ghost" disabled={busy} onClick={undoAll}>
            {t.dumpUndoAll}
          </button>
        )}
      </div>
    </Card>
  );
}

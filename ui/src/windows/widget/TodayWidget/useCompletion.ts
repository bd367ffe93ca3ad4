import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import { useReloadWatch } from '../../../surfaces/kit';

/** A tick in flight, or one the server took while `list` was the list on screen. */
type Mark = { state: 'running' } | { state: 'done'; list: unknown };

/**
 * Ticking a task done from the list. A tick stays checked and disabled while the request runs,
 * and after it succeeded until the list on screen is replaced by a newer answer: from then on the
 * list says where the task stands, so a task that comes back open (an undo, another device)
 * shows open and can be ticked again. A failed tick is unticked again and reported, so the list
 * never shows a task done that the server did not take.
 */
export function useCompletion(api: ApiClient | null, list: unknown) {
  const [marks, setMarks] = useState<Readonly<Record<string, Mark>>>({});
  const [failed, setFailed] = useState(false);
  const mounted = useRef(true);
  const shownList = useRef(list);
  shownList.current = list;
  const watch = useReloadWatch();
  useEffect(() => () => void (mounted.current = false), []);

  const holds = (mark: Mark | undefined) => mark !== undefined && (mark.state === 'running' || mark.list === list);
  const marked = (taskId: string) => holds(marks[taskId]);

  const complete = (taskId: string) => {
    if (!api || marked(taskId)) return;
    setFailed(false);
    setMarks((m) => ({ ...m, [taskId]: { state: 'running' } }));
    const settle = (ok: boolean) => {
      if (!mounted.current) return;
      setMarks(({ [taskId]: _, ...rest }) => (ok ? { ...rest, [taskId]: { state: 'done', list: shownList.current } } : rest));
      if (!ok) setFailed(true);
      // A newer list, asked for after the change, replaces any answer still on its way.
      else watch?.reloadAll();
    };
    api.updateTask(taskId, { status: 'done' }).then(
      () => settle(true),
      () => settle(false),
    );
  };

  return { marked, failed, complete };
}

import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';

type Mark = 'running' | 'done';

/**
 * Ticking a task done from the list. A tick stays checked while the request runs and after it
 * succeeded (the task leaves the list with the next change); a failed one is unticked again and
 * reported, so the list never shows a task done that the server did not take.
 */
export function useCompletion(api: ApiClient | null) {
  const [marks, setMarks] = useState<Readonly<Record<string, Mark>>>({});
  const [failed, setFailed] = useState(false);
  const mounted = useRef(true);
  useEffect(() => () => void (mounted.current = false), []);

  const complete = (taskId: string) => {
    if (!api || marks[taskId]) return;
    setFailed(false);
    setMarks((m) => ({ ...m, [taskId]: 'running' }));
    const settle = (ok: boolean) => {
      if (!mounted.current) return;
      setMarks(({ [taskId]: _, ...rest }) => (ok ? { ...rest, [taskId]: 'done' } : rest));
      if (!ok) setFailed(true);
    };
    api.updateTask(taskId, { status: 'done' }).then(
      () => settle(true),
      () => settle(false),
    );
  };

  return { marks, failed, complete };
}

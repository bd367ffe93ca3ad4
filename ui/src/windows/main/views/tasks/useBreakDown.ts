import { useState } from 'preact/hooks';
import type { RunAction } from '../viewProps';

/** Asks the server to break a task into steps, saying so on the button while it works. */
export function useBreakDown(run: RunAction, taskId: string): { breaking: boolean; breakDown: () => Promise<boolean> } {
  const [breaking, setBreaking] = useState(false);
  const breakDown = () =>
    run(async (api) => {
      setBreaking(true);
      try {
        await api.breakdown(taskId);
      } finally {
        setBreaking(false);
      }
    });
  return { breaking, breakDown };
}

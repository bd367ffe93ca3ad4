import { useCallback } from 'preact/hooks';
import { useBusy } from '../../../surfaces/kit';
import { useActionRunner } from '../frame/actionRunner';
import type { RunAction } from './viewProps';

export { useBusy, type Busy } from '../../../surfaces/kit';

export type BusyAction = {
  busy: boolean;
  /** `runAction` for this group of buttons: false at once while its last action is still running. */
  run: RunAction;
};

/** The action runner guarded by `useBusy`: the buttons that send stay busy until their result shows. */
export function useBusyAction(): BusyAction {
  const { runAction } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  const run = useCallback<RunAction>(
    async (action) => {
      let ok = false;
      await whileBusy(async () => {
        ok = await runAction(action);
      });
      return ok;
    },
    [runAction, whileBusy],
  );
  return { busy, run };
}

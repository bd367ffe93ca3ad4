import { useCallback, useEffect, useState } from 'preact/hooks';
import type { StartAtLogin } from '../../../../shared/bridge/startAtLogin';
import { useHeldValue, useNewest } from '../../../../surfaces/kit';

export type StartAtLoginSwitch = {
  /** Whether start at login is on; null until the host answers and after a failed question. */
  on: boolean | null;
  /** A switch and the question after it are on their way. */
  switching: boolean;
  /** Switches it either way (a failure is ignored), then asks again. */
  set: (on: boolean) => Promise<void>;
};

/**
 * Start at login as the settings show it: asked once when shown, and again after each switch.
 * While a switch runs the box shows the choice; then it shows the host's answer, also when
 * that is what it showed before the click.
 */
export function useStartAtLogin(service: StartAtLogin): StartAtLoginSwitch {
  const [on, setOn] = useState<boolean | null>(null);
  // Two quick switches ask twice: the later question's answer is the one that holds.
  const { take } = useNewest();
  const ask = useCallback(async () => {
    const answer = await take(() => service.isEnabled());
    if (answer) setOn(answer.ok ? answer.value === true : null);
  }, [service, take]);
  useEffect(() => void ask(), [ask]);
  const held = useHeldValue(on);
  const { send } = held;
  const set = useCallback(
    (next: boolean) =>
      send(next, async () => {
        try {
          await (next ? service.enable() : service.disable());
        } catch {
          // The question that follows shows what really happened.
        }
        await ask();
      }),
    [service, ask, send],
  );
  return { on: held.value, switching: held.sending, set };
}

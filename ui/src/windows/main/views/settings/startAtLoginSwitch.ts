import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { StartAtLogin } from '../../../../shared/bridge/startAtLogin';
import { useHeldValue } from '../../../../surfaces/kit';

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
  const shown = useRef(true);
  const ask = useCallback(async () => {
    let answer: boolean | null;
    try {
      answer = (await service.isEnabled()) === true;
    } catch {
      answer = null;
    }
    if (shown.current) setOn(answer);
  }, [service]);
  useEffect(() => {
    shown.current = true;
    void ask();
    return () => {
      shown.current = false;
    };
  }, [ask]);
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

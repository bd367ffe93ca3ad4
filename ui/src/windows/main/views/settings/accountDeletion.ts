// After the server has deleted the account, this computer must end up signed out: the deletion
// is never offered again (the token is dead, so a second try could only read as a wrong
// password), and a sign-out that fails is tried again, then finished here.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { isApiError } from '../../../../shared/api';
import type { Hub } from '../../../../shared/hub';
import { storageKeys, type KvStore } from '../../../../shared/storage';
import { mainKeys } from '../../frame/mainKeys';
import { useBusy } from '../useBusy';
import type { ViewApi } from '../viewProps';
import type { SettingsHost } from './settingsHost';

/** Pauses before the hub is asked again. */
export const signOutRetryMs = [1000, 3000] as const;

// The mark names the device whose account went, so a later session on this computer is not
// taken for it; the frame also drops it at sign-out with the account's other keys.
const deviceOf = (kv: KvStore) => kv.get(storageKeys.deviceId) ?? '';

export function markAccountDeleted(kv: KvStore): void {
  kv.set(mainKeys.deletedAccount, deviceOf(kv));
}

export function accountDeleted(kv: KvStore): boolean {
  return kv.get(mainKeys.deletedAccount) === deviceOf(kv);
}

export type SignOutDeps = {
  hub: Pick<Hub, 'unpair' | 'paired'>;
  host: Pick<SettingsHost, 'tokenStore' | 'kv'>;
  /** Still signed in: false once the hub reports the sign-out, which ends the attempts. */
  stillPaired: () => boolean;
  wait?: (ms: number) => Promise<void>;
};

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Signs this computer out after the account's deletion; never fails. */
export async function signOutAfterDeletion({ hub, host, stillPaired, wait = pause }: SignOutDeps): Promise<void> {
  for (let attempt = 0; attempt <= signOutRetryMs.length; attempt++) {
    if (attempt > 0) await wait(signOutRetryMs[attempt - 1]!);
    if (!stillPaired()) return;
    try {
      await hub.unpair();
      return;
    } catch {
      // Tried again below.
    }
  }
  if (!stillPaired()) return;
  // Finished here: without the token the hub, asked to start the session again, finds none.
  try {
    await host.tokenStore.delete();
  } catch {
    return; // the next start's session check meets the dead token and signs out
  }
  host.kv.remove(storageKeys.deviceId);
  host.kv.remove(storageKeys.account);
  host.kv.remove(storageKeys.nowNextCache);
  markAccountDeleted(host.kv); // the mark follows the device record it names
  await hub.paired().catch(() => undefined);
}

export type DeletionError = 'wrongPassword' | 'failed' | null;

export type AccountDeletion = {
  /** The confirmation with its password field is open. */
  open: boolean;
  password: string;
  busy: boolean;
  /** The data section's one error line, shared with the export. */
  error: DeletionError;
  setError: (error: DeletionError) => void;
  /** The server has deleted the account: nothing of the deletion is offered any more. */
  deleted: boolean;
  setOpen: (open: boolean) => void;
  setPassword: (password: string) => void;
  confirm: () => Promise<void>;
};

/**
 * The deletion as the view holds it while shown (switching sections keeps the confirmation and
 * the typed password). A deletion that has gone through is finished again when the view is shown
 * while this computer is still signed in.
 */
export function useAccountDeletion(hub: Hub, api: ViewApi, paired: boolean, host: SettingsHost): AccountDeletion {
  const [open, setOpen] = useState(false);
  const [password, setPassword] = useState('');
  const { busy, whileBusy } = useBusy();
  const [error, setError] = useState<DeletionError>(null);
  const [deleted, setDeleted] = useState(() => accountDeleted(host.kv));
  const stillPaired = useRef(paired);
  stillPaired.current = paired;
  const signOut = useCallback(() => signOutAfterDeletion({ hub, host, stillPaired: () => stillPaired.current }), [hub, host]);

  useEffect(() => {
    if (deleted) void signOut();
  }, []);

  const confirm = useCallback(async () => {
    let done = false;
    await whileBusy(async () => {
      if (!api || password === '') return;
      setError(null);
      try {
        await api.deleteAccount(password);
      } catch (failure) {
        setError(isApiError(failure) && failure.status === 401 ? 'wrongPassword' : 'failed');
        return;
      }
      markAccountDeleted(host.kv);
      setDeleted(true);
      setOpen(false);
      done = true;
    });
    if (done) await signOut();
  }, [api, whileBusy, password, host, signOut]);

  return { open, password, busy, error, setError, deleted, setOpen, setPassword, confirm };
}

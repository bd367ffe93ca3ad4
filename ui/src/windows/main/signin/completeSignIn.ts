// What follows a successful sign-in or sign-up: the hub starts the session and, the first time
// on this computer, the program starts at login.
import type { Hub } from '../../../shared/hub';
import { storageKeys, type KvStore } from '../../../shared/storage';

export async function completeSignIn(hub: Pick<Hub, 'paired'>, kv: KvStore, enableStartAtLogin: () => Promise<unknown>): Promise<void> {
  await hub.paired();
  if (kv.get(storageKeys.autostartInitialised) !== null) return;
  try {
    await enableStartAtLogin();
  } catch {
    // Not switched on; the user can do it in settings. Asked once all the same.
  }
  kv.set(storageKeys.autostartInitialised, '1');
}

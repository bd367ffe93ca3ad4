// System notifications of the hub, titled with the dictionary's notification title. Permission
// is asked of the notification service before each one for as long as it is not granted.
import { hostCommand } from '../../shared/host';
import { shellPort, type HostPort } from '../../shared/bridge/hostPort';
import { dictionary } from '../../shared/i18n';

export function createNotify(port: HostPort) {
  const service = <T>(command: string, args: Record<string, unknown> = {}) => port.invoke<T>(hostCommand('notification', command), args);
  /** Shows the body as a notification when permitted; fails as the service does. */
  return async function notify(body: string): Promise<void> {
    // This page never decides a permission itself, so the service is asked every time.
    let permitted = (await service<boolean>('is_permission_granted')) === true;
    if (!permitted) permitted = (await service<string>('request_permission')) === 'granted';
    if (!permitted) return;
    // Title and body go out as given: the shell shows them as plain text.
    await service('notify', { title: dictionary.notificationTitle, body });
  };
}

export const notify = createNotify(shellPort);

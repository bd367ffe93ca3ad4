// What other windows may call on the hub: the remote methods and nothing else, each with its
// argument list checked before the hub sees it. The checks follow the data rules and refuse only
// what could do harm; preferences are judged by the hub itself, which drops unknown entries and
// puts defaults in place of invalid values. A call that fails the check answers "error" and
// changes nothing.
import { remoteMethodNames, type HubMethods, type RemoteMethodName } from '../../shared/hub';
import { remoteMethods, type RemoteMethods } from '../../shared/rpc';
import { remoteArguments } from './remoteArguments';

/** The hub's remote methods behind their argument checks; no other name can be reached. */
export function remoteSurface(hub: HubMethods): RemoteMethods {
  const surface = Object.create(null) as Record<RemoteMethodName, (...args: unknown[]) => unknown>;
  for (const name of remoteMethodNames) {
    const method = hub[name] as (...args: unknown[]) => unknown;
    surface[name] = (...args: unknown[]) => {
      const checked = remoteArguments[name](args);
      if (!checked) throw new Error(`bad arguments for ${name}`);
      return method.apply(hub, checked);
    };
  }
  return remoteMethods(surface, remoteMethodNames);
}

// The TCP connections a process holds, read from /proc: its socket descriptors matched against
// the kernel's connection table.
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';

const ESTABLISHED = '01';

function socketInodes(pid: number): Set<string> {
  const inodes = new Set<string>();
  for (const fd of readdirSync(`/proc/${pid}/fd`)) {
    try {
      const match = /^socket:\[(\d+)\]$/.exec(readlinkSync(`/proc/${pid}/fd/${fd}`));
      if (match?.[1]) inodes.add(match[1]);
    } catch {
      // closed meanwhile
    }
  }
  return inodes;
}

/** Established TCP connections (IPv4 and IPv6) of `pid` to the local port `remotePort`. */
export function connectionsTo(pid: number, remotePort: number): number {
  const inodes = socketInodes(pid);
  const port = remotePort.toString(16).toUpperCase().padStart(4, '0');
  let count = 0;
  for (const table of ['tcp', 'tcp6']) {
    let text = '';
    try {
      text = readFileSync(`/proc/${pid}/net/${table}`, 'utf8');
    } catch {
      continue;
    }
    for (const line of text.split('\n').slice(1)) {
      const fields = line.trim().split(/\s+/);
      const [remote, state, inode] = [fields[2], fields[3], fields[9]];
      if (remote?.endsWith(`:${port}`) && state === ESTABLISHED && inode && inodes.has(inode)) count++;
    }
  }
  return count;
}

/** Every socket descriptor the process holds, of any kind. */
export function socketCount(pid: number): number {
  return socketInodes(pid).size;
}

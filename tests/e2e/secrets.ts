// Secrets handed out during a run (device tokens, passwords) and the logs written during it, so
// that one check can look for every secret in every log.

const secrets = new Set<string>();
const logs = new Map<string, () => string>();

export function noteSecret(value: string): void {
  if (value !== '') secrets.add(value);
}

export function notedSecrets(): string[] {
  return [...secrets];
}

/** A log kept in memory (a child process's output), read when the check runs. */
export function noteLog(name: string, read: () => string): void {
  logs.set(name, read);
}

export function notedLogs(): Array<[string, string]> {
  return [...logs].map(([name, read]) => [name, read()]);
}

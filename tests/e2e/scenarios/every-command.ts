// Every host command a page is granted answers something, a value or an error text, even when
// called with arguments that make no sense; none is missing and none brings the shell down.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Scenario } from '../runner';
import { check, checkEqual } from '../wait';

/** The granted commands as docs/host-calls.md lists them (those without a mark "*"). */
function grantedCommands(): string[] {
  const doc = readFileSync(resolve('docs/host-calls.md'), 'utf8');
  const section = doc.slice(doc.indexOf('## Host commands by service'));
  const list = section.slice(0, section.indexOf('\n## ', 5));
  const commands: string[] = [];
  for (const entry of list.split('\n- ').slice(1)) {
    const service = /^`([^`]+)`/.exec(entry)?.[1];
    const body = entry.slice(entry.indexOf(':', entry.indexOf('`', 1)) + 1);
    if (!service || service === 'core') continue;
    for (const match of body.matchAll(/`([a-z_]+)`(\*?)/g)) {
      if (match[2] !== '*') commands.push(`host:${service}|${match[1]}`);
    }
  }
  return commands;
}

export const everyCommand: Scenario[] = [
  {
    name: 'every granted host command answers a value or an error text, and the shell runs on',
    async run(ctx) {
      const commands = grantedCommands();
      check(commands.length === 135, `granted commands read from the docs: ${commands.length}`);
      const app = await ctx.driven();
      for (const command of commands) {
        // A label no window has keeps the window commands from acting on anything.
        const answer = await app.invoke('main', command, { label: 'no-such-window', rid: 987654 });
        check(answer.status === 200 || answer.status === 400, `${command}: status ${answer.status}`);
        check(answer.status === 200 || typeof answer.value === 'string', `${command}: no error text`);
        check(!String(answer.value).endsWith('not found') || !String(answer.value).startsWith('Command '),
          `${command}: ${String(answer.value)}`);
      }
      checkEqual(await app.invoke('main', 'open_window', { label: 'nothing' }), { status: 200, value: null }, 'the shell still answers');
    },
  },
];

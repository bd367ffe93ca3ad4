// The call channel takes bad input from a page without harm: every malformed call gets an error
// answer, and the shell runs on. Events come back to the pages exactly as they were sent.
import type { Scenario } from '../runner';
import { check, checkEqual } from '../wait';

type Raw = { status: number; text: string };

const RAW_CALL = `
  const [path, init] = arguments;
  const response = await fetch('ipc://localhost/' + path, init);
  return { status: response.status, text: await response.text() };`;

export const callChannel: Scenario[] = [
  {
    name: 'malformed calls are answered with an error text and the shell runs on',
    async run(ctx) {
      const app = await ctx.driven();
      const raw = (path: string, init: Record<string, unknown>) => app.inPage<Raw>('main', RAW_CALL, [path, init]);
      const cases: [string, string, Record<string, unknown>][] = [
        ['body that is not JSON', 'open_window', { method: 'POST', body: '{"label":' }],
        ['arguments that are not an object', 'open_window', { method: 'POST', body: '[1,2]' }],
        ['a missing argument', 'open_window', { method: 'POST', body: '{}' }],
        ['an argument of the wrong type', 'open_window', { method: 'POST', body: '{"label":7}' }],
        ['no command name', '', { method: 'POST', body: '{}' }],
        ['a broken escape in the name', 'quit%2', { method: 'POST', body: '{}' }],
        ['a name that is not UTF-8', '%FF%FE', { method: 'POST', body: '{}' }],
        ['a GET instead of a POST', 'quit', { method: 'GET' }],
        [
          'an event payload nested 100,000 levels deep',
          'host:core:event%7Cemit',
          { method: 'POST', body: `{"event":"deep","payload":${'['.repeat(100_000)}${']'.repeat(100_000)}}` },
        ],
        [
          'a window position beyond what an int holds',
          'host:core:webview%7Ccreate_webview_window',
          { method: 'POST', body: '{"options":{"label":"far","url":"widget.html","x":1e300,"y":0}}' },
        ],
        ['a move beyond what an int holds', 'host:core:window%7Cset_position', { method: 'POST', body: '{"x":-1e300,"y":0,"unit":"physical"}' }],
        ['a size beyond what a window can have', 'host:core:window%7Cset_size', { method: 'POST', body: '{"width":1e300,"height":10,"unit":"logical"}' }],
      ];
      for (const [what, path, init] of cases) {
        const answer = await raw(path, init);
        check(answer.status >= 400 && answer.status < 500, `${what}: status ${answer.status}`);
        check(typeof JSON.parse(answer.text) === 'string', `${what}: the answer is no error text: ${answer.text}`);
      }
      checkEqual(await app.invoke('main', 'frobnicate', {}), { status: 400, value: 'Command frobnicate not found' }, 'unknown command');
      // Still alive and answering.
      checkEqual(await app.invoke('main', 'open_window', { label: 'nothing' }), { status: 200, value: null }, 'a good call after the bad ones');
    },
  },
  {
    name: 'an event reaches a listening window with its payload exactly as sent',
    async run(ctx) {
      const app = await ctx.driven();
      const payload = {
        text: 'quote " backslash \\ slash </script> line\u2028paragraph\u2029 nul\u0000 tab\t',
        hebrew: 'שלום, עולם',
        emoji: 'done \u{1F600}',
        numbers: [0, -1.5, 2 ** 53 - 1, 1e-7],
        nested: { list: [[[]], {}, null, true, false], empty: '' },
      };
      const received = await app.inPage<unknown[]>(
        'hub',
        `const [sent] = arguments;
         const call = (name, body) => fetch('ipc://localhost/' + encodeURIComponent(name), { method: 'POST', body: JSON.stringify(body) });
         const heard = [];
         window.addEventListener('velmora-host-event', (e) => { if (e.detail && e.detail.event === 'e2e-exact') heard.push(e.detail.payload); });
         await call('host:core:event|listen', { event: 'e2e-exact' });
         await call('host:core:event|emit', { event: 'e2e-exact', payload: sent });
         await call('host:core:event|emit', { event: 'e2e-exact', payload: 'second' });
         for (let i = 0; i < 100 && heard.length < 2; i++) await new Promise((r) => setTimeout(r, 20));
         return heard;`,
        [payload],
      );
      checkEqual(received, [payload, 'second'], 'the payloads heard, in the order sent');
    },
  },
];

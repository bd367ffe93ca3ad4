// The main window's day views against the demo day - home, focus (start form, running session,
// close-out, break), brain dump with its review, the breakdown panel and the coach - in Hebrew
// and English, light and dark, one picture per view.
// usage: scripts/look day-views [out-dir]
import { join } from 'node:path';
import { LOOKS, lookName, montage, runLook, type LookRun } from '../lookKit';
import { sleep, waitFor } from '../wait';

type Task = { id: string; title: string };
type Shot = { file: string; caption: string };

const visible = (run: LookRun, selector: string) =>
  waitFor(
    `${selector} in main`,
    async () => ((await run.app.inPage<boolean>('main', 'return document.querySelector(arguments[0]) !== null', [selector])) ? true : undefined),
    10_000,
  );

async function open(run: LookRun, view: string, ready: string): Promise<void> {
  await run.hub('openMain', [{ view }]);
  await visible(run, ready);
  await sleep(300);
}

/** Runs `body` in the main page. */
const inMain = (run: LookRun, body: string, args: unknown[] = []) => run.app.inPage('main', body, args);

runLook('day-views', async (run) => {
  const token = (await run.server.seed({ email: 'demo@velmora.test' })).token;
  const todo = (await run.server.api<{ items: Task[] }>('GET', '/tasks?status=todo&limit=200', token)).value.items;
  const landlord = todo.find((t) => t.title.startsWith('Reply to the landlord'));
  const present = todo.find((t) => t.title.startsWith('Buy a birthday present'));
  if (!landlord || !present) throw new Error('demo tasks missing');
  // Steps under the landlord task, so that the focus view shows a current step.
  await run.server.api('POST', `/tasks/${landlord.id}/breakdown`, token, {});

  const shots = new Map<string, Shot[]>();
  const shoot = async (view: string, look: (typeof LOOKS)[number]) => {
    await sleep(300);
    const file = await run.shoot('main', `${view}-${lookName(look)}`);
    shots.set(view, [...(shots.get(view) ?? []), { file, caption: `${view} ${lookName(look)}` }]);
  };

  for (const look of LOOKS) {
    await run.setLook(look, ['main']);

    await open(run, 'home', '.home-grid .nownext-card');
    await shoot('home', look);
    await inMain(run, `document.querySelector('#main').scrollTop = 560; return null;`);
    await shoot('home-cards', look);

    await open(run, 'focus', '.focus-form');
    await inMain(run, `const s = document.querySelector('.focus-form select'); s.value = arguments[0]; s.dispatchEvent(new Event('change', { bubbles: true })); return null;`, [landlord.id]);
    await shoot('focus-start', look);
    await inMain(run, `document.querySelector('.focus-start').click(); return null;`);
    await visible(run, '.focus-running');
    await inMain(run, `[...document.querySelectorAll('.focus-actions button')].find((b) => b.getAttribute('aria-expanded') === 'false').click(); return null;`);
    await shoot('focus-running', look);
    const current = await run.server.api<{ session: { id: string } | null }>('GET', '/focus/current', token);
    await run.server.pushLive({ type: 'focus.ended', payload: { sessionId: current.value.session?.id, taskId: landlord.id, title: landlord.title }, email: 'demo@velmora.test' });
    await visible(run, '.focus-closeout');
    await shoot('focus-closeout', look);
    await inMain(run, `document.querySelector('.focus-closeout .ghost').click(); return null;`);
    await visible(run, '.focus-break');
    await shoot('focus-break', look);
    await inMain(run, `document.querySelector('.focus-break button').click(); return null;`);

    await open(run, 'braindump', '#dump-text');
    await inMain(
      run,
      `const f = document.querySelector('#dump-text');
       Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set.call(f, arguments[0]);
       f.dispatchEvent(new Event('input', { bubbles: true }));
       document.querySelector('.dump-input form').requestSubmit();
       return null;`,
      [look.locale === 'he' ? 'remind me להתקשר לאינסטלטור' : 'remind me to call the plumber'],
    );
    await visible(run, '.dump-review');
    await shoot('braindump', look);

    await run.hub('setBreakdownRequest', [{ taskId: present.id, title: present.title }]);
    await visible(run, '.breakdown-panel ol');
    await shoot('breakdown', look);
    await run.hub('setBreakdownRequest', [null]);

    await open(run, 'coach', '.chat-input');
    await shoot('coach', look);
  }
  for (const [view, files] of shots) console.log(`wrote ${montage(files, join(run.out, `${view}.png`), 2)}`);
});

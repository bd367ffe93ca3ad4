// Today (plain and with a plan), tasks (with the task panel), inbox and notes (with a note open)
// against the demo day, in Hebrew and English, light and dark, in one picture: a row per view.
// usage: scripts/look planning [out-dir]
import { join } from 'node:path';
import type { ViewName } from '../../../ui/src/shared/hub';
import { recordOf } from '../../../ui/src/shared/i18n';
import type { DrivenApp } from '../app';
import { LOOKS, lookName, montage, runLook, type Look, type LookRun } from '../lookKit';
import { clickOn, waitForElement, waitForNone, waitForText } from '../mainWindow';

type Shot = { name: string; view: ViewName; ready: string; prepare?: (app: DrivenApp) => Promise<unknown> };

const shots: readonly Shot[] = [
  {
    name: 'today',
    view: 'today',
    ready: '.timeline .tl-row',
    // A plan made for the look before is still shown after a change of theme alone.
    prepare: async (app) => {
      await app.inPage('main', "document.querySelector('.plan-actions button.ghost')?.click(); return null;");
      await waitForNone(app, '.plan-card');
    },
  },
  {
    name: 'today-plan',
    view: 'today',
    ready: '.timeline .tl-row',
    prepare: async (app) => {
      await clickOn(app, '.plan-cta button.primary');
      await waitForElement(app, '.plan-card .plan-list li');
    },
  },
  {
    name: 'tasks',
    view: 'tasks',
    ready: '.group .row-title',
    // A task with a reminder of its own shows the most of the panel.
    prepare: async (app) => {
      await app.inPage('main', "[...document.querySelectorAll('.row-title')].find((b) => b.closest('li').querySelector('.bell')).click(); return null;");
      await waitForElement(app, '.task-panel');
    },
  },
  { name: 'inbox', view: 'inbox', ready: '.rows .row .title' },
  {
    name: 'notes',
    view: 'notes',
    ready: '.rows .row .title',
    prepare: async (app) => {
      await clickOn(app, '.rows .row.clickable');
      await waitForElement(app, '.note-open .body');
    },
  },
];

async function shoot(run: LookRun, shot: Shot, look: Look): Promise<string> {
  await run.hub('openMain', [{ view: shot.view }]);
  await waitForText(run.app, '#main h1', recordOf(look.locale).views[shot.view]);
  await waitForElement(run.app, shot.ready);
  await shot.prepare?.(run.app);
  await run.app.inPage('main', "document.getElementById('main').scrollTop = 0; return null;");
  return run.shoot('main', `planning-${shot.name}-${lookName(look)}`);
}

runLook('planning', async (run) => {
  // A few minutes on: the first reminders of the demo day have fired.
  await run.server.control('POST', 'clock', { advanceMs: 3 * 60000 });
  const files = new Map<string, string>();
  for (const look of LOOKS) {
    await run.setLook(look, ['main']);
    for (const shot of shots) files.set(`${shot.name} ${lookName(look)}`, await shoot(run, shot, look));
  }
  const captions = shots.flatMap((shot) => LOOKS.map((look) => `${shot.name} ${lookName(look)}`));
  console.log(`wrote ${montage(captions.map((caption) => ({ file: files.get(caption)!, caption })), join(run.out, 'planning.png'), LOOKS.length)}`);
});

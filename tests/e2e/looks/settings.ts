// The ten settings sections and the four onboarding steps against the demo account, in Hebrew
// and English, light and dark: one picture for the sections (a row each), one for onboarding;
// and, as the screen shows them, the account section's language list and the focus view's task
// list (the demo's task titles are in English) opened with a click, with the side their texts
// keep to and whether every item shows whole.
// usage: scripts/look settings [out-dir]
import { join } from 'node:path';
import { LOOKS, lookName, montage, runLook, shootScreen, type LookRun } from '../lookKit';
import { waitForElement } from '../mainWindow';
import { closeOptionList, cutLines, listTextLines, listTextMargins, openOptionList, textSide } from '../optionList';
import { storeSession } from '../session';
import { waitFor } from '../wait';

const sections = ['general', 'widgets', 'appearance', 'account', 'telegram', 'reminders', 'calendar', 'memory', 'data', 'about'] as const;
type Section = (typeof sections)[number];

/** What each section shows once loaded, and a press that shows more of it. */
const prepare: Partial<Record<Section, string>> = {
  telegram: `if (!document.querySelector('.telegram-link .ltr')) document.querySelector('.telegram-link > button:last-of-type').click();`,
  data: `const open = [...document.querySelectorAll('.settings-section button.link')].pop(); if (!document.querySelector('.confirm')) open.click();`,
};
const ready: Record<Section, string> = {
  general: '.settings-section input[type=checkbox]:not([disabled])',
  widgets: '.widget-setting',
  appearance: '.settings-section .segmented',
  account: '.settings-section select',
  telegram: '.telegram-link .ltr',
  reminders: '.settings-section input[type=tel]',
  calendar: '.calendar-section .muted',
  memory: '.fact-row',
  data: '.settings-section .confirm',
  about: '.settings-section .ltr',
};

const run = (look: LookRun, script: string) => look.app.inPage('main', `${script} return null;`);

async function shootSection(look: LookRun, section: Section, name: string): Promise<string> {
  await run(look, `document.querySelectorAll('.settings-nav button')[${sections.indexOf(section)}].click();`);
  if (prepare[section]) {
    await waitFor(`${section} loaded`, async () => ((await look.app.inPage<boolean>('main', `return document.querySelector('.settings-section legend') !== null`)) ? true : undefined));
    await waitFor(`${section} prepared`, async () => {
      const outcome = await look.app.evaluate('main', `${prepare[section]} return true;`);
      return outcome.ok ? true : undefined;
    });
  }
  await waitForElement(look.app, ready[section]);
  await run(look, `document.getElementById('main').scrollTop = 0;`);
  return look.shoot('main', name);
}

/** Opens a drop-down list with a real click and shoots the screen: the page's image holds no popup. */
async function shootList(look: LookRun, selector: string, name: string): Promise<string> {
  const items = await look.app.inPage<number>('main', `return document.querySelector(arguments[0]).options.length;`, [selector]);
  const at = await openOptionList(look.app, 'main', selector);
  const margins = await listTextMargins(at);
  const cut = cutLines(await listTextLines(at), at.height, items);
  console.log(`${name}: the texts keep to the ${textSide(margins)} (${margins.left} px from the left edge, ${margins.right} px from the right); ${cut ?? `all ${items} items whole`}`);
  const file = join(look.out, `${name}-screen.png`);
  shootScreen(file);
  await closeOptionList(look.app);
  return file;
}

async function showOnboarding(look: LookRun): Promise<void> {
  // Owed onboarding is read again at the next pairing: out, and in with a fresh token.
  await run(look, `localStorage.setItem('onboarding', 'pending');`);
  await look.hub('unpair');
  await waitForElement(look.app, 'form.panel');
  const seeded = await look.server.seed({ email: 'demo@velmora.test' });
  await storeSession(look.app, { token: seeded.token, serverUrl: look.server.url });
  await look.hub('paired');
  await waitForElement(look.app, '.onboarding');
}

runLook('settings', async (look) => {
  await look.hub('openMain', [{ view: 'settings' }]);
  await waitForElement(look.app, '.settings-nav');
  const shots = new Map<string, string>();
  for (const lk of LOOKS) {
    await look.setLook(lk, ['main']);
    for (const section of sections) {
      shots.set(`${section} ${lookName(lk)}`, await shootSection(look, section, `settings-${section}-${lookName(lk)}`));
    }
    await shootSection(look, 'account', `settings-account-${lookName(lk)}`);
    console.log(`wrote ${await shootList(look, '.settings-section select', `settings-language-list-${lookName(lk)}`)}`);
    await look.hub('openMain', [{ view: 'focus' }]);
    // The demo's tasks, not only the current one and a new one.
    await waitForElement(look.app, '.focus-form select option:nth-child(3)');
    console.log(`wrote ${await shootList(look, '.focus-form select', `focus-task-list-${lookName(lk)}`)}`);
    await look.hub('openMain', [{ view: 'settings' }]);
    await waitForElement(look.app, '.settings-nav');
  }
  const ordered = sections.flatMap((section) => LOOKS.map((lk) => `${section} ${lookName(lk)}`));
  console.log(`wrote ${montage(ordered.map((caption) => ({ file: shots.get(caption)!, caption })), join(look.out, 'settings.png'), LOOKS.length)}`);

  await showOnboarding(look);
  const steps: { file: string; caption: string }[] = [];
  for (const lk of LOOKS) {
    await look.setLook(lk, ['main']);
    for (let step = 1; step <= 4; step++) {
      await waitForElement(look.app, step === 2 ? '.telegram-link' : step === 3 ? '.onb-calendar .muted' : '#onb-title');
      steps.push({ file: await look.shoot('main', `onboarding-${step}-${lookName(lk)}`), caption: `step ${step} ${lookName(lk)}` });
      if (step < 4) await run(look, `document.querySelector('.onboarding-actions button.primary').click();`);
    }
    for (let step = 4; step > 1; step--) await run(look, `document.querySelector('.onboarding-actions button.ghost').click();`);
  }
  console.log(`wrote ${montage(steps, join(look.out, 'onboarding.png'), 4)}`);
});

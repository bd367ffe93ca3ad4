// The command line's direction in the engine: with dir="auto" an empty line would be laid out
// left to right, so its placeholder reads in the page's direction; a typed line reads in its own.
import type { Scenario } from '../runner';
import { hubResult, waitForHubState } from '../session';
import { checkEqual, waitFor } from '../wait';

const TYPE_AND_READ = `
  const input = document.querySelector('.command input');
  input.value = arguments[0];
  input.dispatchEvent(new Event('input', { bubbles: true }));
  await new Promise((r) => setTimeout(r, 0)); // the box renders the new line
  return { dir: input.getAttribute('dir'), direction: getComputedStyle(input).direction };`;

const CASES = [
  { locale: 'he', text: '', direction: 'rtl' },
  { locale: 'he', text: 'remind me at 11', direction: 'ltr' },
  { locale: 'he', text: 'תזכיר לי ב-11', direction: 'rtl' },
  { locale: 'he', text: '', direction: 'rtl' },
  { locale: 'en', text: '', direction: 'ltr' },
  { locale: 'en', text: 'תזכיר לי ב-11', direction: 'rtl' },
  { locale: 'en', text: '', direction: 'ltr' },
] as const;

export const commandDirection: Scenario[] = [
  {
    name: 'the command line reads in the page’s direction while empty and in its text’s once typed',
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      // The capture page draws its box when first shown, as it is before anyone types into it.
      await app.invoke('hub', 'open_window', { label: 'capture' });
      await waitFor('the capture box', async () =>
        (await app.inPage<boolean>('capture', "return document.querySelector('.command input') !== null;")) ? true : undefined,
      );
      for (const { locale, text, direction } of CASES) {
        await hubResult(app, 'main', 'setLocale', [locale]);
        await waitForHubState(app, `language ${locale}`, (s) => s.locale === locale);
        await waitFor(`capture in ${locale}`, async () =>
          (await app.inPage<boolean>('capture', 'return document.documentElement.lang === arguments[0];', [locale])) ? true : undefined,
        );
        const read = await app.inPage<{ dir: string; direction: string }>('capture', TYPE_AND_READ, [text]);
        checkEqual(read, { dir: 'auto', direction }, `the ${locale} line ${JSON.stringify(text)}`);
      }
    },
  },
];

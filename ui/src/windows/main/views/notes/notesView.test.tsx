// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { applyLocale } from '../../../../shared/i18n';
import { byText, click, type } from '../testing/dom';
import { serverForFile } from '../testing/fakeServerProcess';
import { startHarness, type Harness } from '../testing/viewHarness';
import { NotesView } from '.';

const server = serverForFile();
let h: Harness;

beforeAll(() => applyLocale('en'));
afterEach(() => h.close());

async function showNotes(notes: object[]) {
  h = await startHarness(server(), { notes });
  await h.show((reloadKey) => <NotesView api={h.api} now={new Date()} reloadKey={reloadKey} />);
}

const shownTitles = () => [...h.container.querySelectorAll('.rows .title, .rows strong')].map((el) => el.textContent);
const filter = () => h.container.querySelector<HTMLInputElement>('input.filter')!;

describe('notes', () => {
  it('finds a note by a word of its body, whatever the blanks and letter case of the filter', async () => {
    await showNotes([
      { title: 'Gift ideas', body: 'Ceramics class voucher' },
      { title: 'Physio', body: 'Ask about the knee' },
    ]);
    await type(filter(), '  CERAMICS ');
    expect(shownTitles()).toEqual(['Gift ideas']);
    await type(filter(), 'nothing like it');
    expect(shownTitles()).toEqual([]);
    expect(h.container.textContent).toContain('Nothing matches.');
  });

  it('saves the body as typed, keeps the stored title when the title is emptied, and refuses a blank body', async () => {
    await showNotes([{ title: 'Gift ideas', body: 'Ceramics class voucher' }]);
    await click(byText(h.container, '.title', 'Gift ideas'));
    await click(byText(h.container, 'button', 'Edit'));
    const [title, body] = [h.container.querySelector<HTMLInputElement>('.editor input')!, h.container.querySelector<HTMLTextAreaElement>('.editor textarea')!];
    await type(body, '   ');
    await click(byText(h.container, 'button', 'Save'));
    await h.settle();
    expect(await h.changes()).toEqual([]);

    await type(title, '  ');
    await type(body, 'Ceramics class voucher\nA blue scarf');
    await click(byText(h.container, 'button', 'Save'));
    await h.settle();
    expect((await h.changes()).map((r) => r.body)).toEqual([{ body: 'Ceramics class voucher\nA blue scarf' }]);
    // Saved: the note stays open, read again, with its title.
    expect(h.container.querySelector('.note-open strong')?.textContent).toBe('Gift ideas');
    expect(h.container.querySelector('.note-open .body')?.textContent).toBe('Ceramics class voucher\nA blue scarf');
  });
});

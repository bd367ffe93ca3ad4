// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useLeaveField, type FieldChange } from './useLeaveField';

type Request = { value: string | null };

let container: HTMLElement;
let saved: Request[];
let answer: boolean;
// While set, answers wait until the test gives them.
let answers: ((ok: boolean) => void)[] | null;

beforeEach(() => {
  container = document.createElement('div');
  document.body.appendChild(container);
  saved = [];
  answer = true;
  answers = null;
});

afterEach(() => {
  render(null, container);
  container.remove();
});

// An emptied field clears the value; anything else is sent as typed unless the field showed it.
const decide = (text: string, shown: string): FieldChange<Request> =>
  text === shown ? { request: null, revert: false } : { request: { value: text === '' ? null : text }, revert: false };

function Field({ stored }: { stored: string }) {
  const field = useLeaveField(stored, { stored }, decide, (request) => {
    saved.push(request);
    return answers ? new Promise<boolean>((give) => answers!.push(give)) : Promise.resolve(answer);
  });
  return (
    <input
      type="number"
      value={field.text}
      onInput={(e) => field.input(e.currentTarget)}
      onBlur={field.commit}
      onKeyDown={(e) => e.key === 'Enter' && field.commit()}
    />
  );
}

const show = (stored: string) => act(() => render(<Field stored={stored} />, container));
const input = () => container.querySelector('input')!;
const typeInto = (value: string, badInput = false) =>
  act(() => {
    const el = input();
    el.focus();
    el.value = value;
    Object.defineProperty(el, 'validity', { configurable: true, get: () => ({ badInput }) });
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
const leave = () => act(() => input().blur());
const enter = () =>
  act(() => {
    input().dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
  });

/** Gives the answer of the earliest save still waiting. */
const later = (ok: boolean) => act(() => answers!.shift()!(ok));

/** `stored` is shown, the user types `text` and leaves, and that save's answer waits for `later`. */
async function leftWithAnswerWaiting(stored: string, text: string) {
  answers = [];
  await show(stored);
  await typeInto(text);
  await leave();
}

describe('useLeaveField', () => {
  it('sends nothing for a half-typed entry and shows the stored value again', async () => {
    await show('25');
    await typeInto('', true);
    await leave();
    expect(saved).toEqual([]);
    expect(input().value).toBe('25');
  });

  it('still sends an emptied field as cleared', async () => {
    await show('25');
    await typeInto('');
    await leave();
    expect(saved).toEqual([{ value: null }]);
  });

  it('reads the field again once the half-typed entry is finished', async () => {
    await show('25');
    await typeInto('', true);
    await typeInto('30');
    await leave();
    expect(saved).toEqual([{ value: '30' }]);
  });

  it('saves what was typed when the field goes away while the user is in it', async () => {
    await show('25');
    await typeInto('40');
    expect(document.activeElement).toBe(input());
    await act(() => render(null, container));
    expect(saved).toEqual([{ value: '40' }]);
  });

  it('sends nothing when a half-typed field goes away, nor when an untouched one does', async () => {
    await show('25');
    await typeInto('', true);
    await act(() => render(null, container));
    await show('25');
    await act(() => input().focus());
    await act(() => render(null, container));
    expect(saved).toEqual([]);
  });

  it('sends once for Enter and then leaving, and again after a failed send', async () => {
    await show('25');
    await typeInto('40');
    await enter();
    await leave();
    expect(saved).toEqual([{ value: '40' }]);
    answer = false;
    await typeInto('45');
    await enter();
    await typeInto('45');
    await leave();
    expect(saved).toEqual([{ value: '40' }, { value: '45' }, { value: '45' }]);
  });

  it('sends nothing for a text typed back to what it showed, and shows the value stored meanwhile', async () => {
    await show('25');
    await typeInto('30');
    await typeInto('25');
    // Another device changed it while the user was in the field.
    await show('40');
    expect(input().value).toBe('25');
    await leave();
    expect(saved).toEqual([]);
    expect(input().value).toBe('40');
  });

  it('sends a text typed back to what it held before the user’s own last save', async () => {
    await show('25');
    await typeInto('40');
    await leave();
    await typeInto('45');
    // The reload of that save comes while the user is typing again.
    await show('40');
    await typeInto('25');
    await leave();
    expect(saved).toEqual([{ value: '40' }, { value: '25' }]);
  });

  it('keeps what is being typed when the stored value changes meanwhile, and follows it otherwise', async () => {
    await show('25');
    await typeInto('40');
    await show('30');
    expect(input().value).toBe('40');
    await leave();
    await show('35');
    expect(input().value).toBe('35');
  });

  describe('an answer that comes after a reload', () => {
    it.each([
      ['success', true],
      ['failure', false],
    ])('leaves the field judged against the reloaded value (%s)', async (_case, ok) => {
      await leftWithAnswerWaiting('15', '20');
      // Another device's value arrives before the save's answer.
      await show('45');
      expect(input().value).toBe('45');
      await later(ok);
      expect(input().value).toBe('45');
      await typeInto('20');
      await leave();
      expect(saved).toEqual([{ value: '20' }, { value: '20' }]);
      expect(input().value).toBe('20');
    });

    it('still sends nothing for the reloaded value typed back', async () => {
      await leftWithAnswerWaiting('15', '20');
      await show('45');
      await later(true);
      await typeInto('4');
      await typeInto('45');
      await leave();
      expect(saved).toEqual([{ value: '20' }]);
      expect(input().value).toBe('45');
    });
  });

  describe('the answer of the user’s own save', () => {
    const cases = [
      ['sends the failed text left again once more', null, '20', ['20', '20'], '20'],
      ['sends nothing for the stored value typed back', null, '15', ['20'], '15'],
      ['sends a value other than the one another device stored meanwhile', '45', '15', ['20', '15'], '15'],
      ['sends the failed text left again after another device stored a value', '45', '20', ['20', '20'], '20'],
      ['sends nothing for the value another device stored typed back', '45', '45', ['20'], '45'],
    ] as const;
    // Stored 15; the user sends 20 and types again, the save fails before they begin or while they
    // type, another device's value may come while they type, and they leave with what they typed last.
    describe.each([
      ['while the user is typing again', false],
      ['before the user types again', true],
    ])('%s', (_when, failsFirst) => {
      it.each(cases)('%s', async (_case, reloaded, typed, sent, shown) => {
        await leftWithAnswerWaiting('15', '20');
        if (failsFirst) await later(false);
        await typeInto('2');
        if (!failsFirst) await later(false);
        if (reloaded) await show(reloaded);
        await typeInto(typed);
        await leave();
        expect(saved).toEqual(sent.map((value) => ({ value })));
        expect(input().value).toBe(shown);
      });
    });

    it('leaves the field judged against the sent text when that save goes through while the user types again', async () => {
      await leftWithAnswerWaiting('15', '20');
      await typeInto('2');
      await later(true);
      await show('45');
      await typeInto('20');
      await leave();
      expect(saved).toEqual([{ value: '20' }]);
      expect(input().value).toBe('45');
    });

    it('is not misled by an earlier save of the same text failing while a later one is on its way', async () => {
      answers = [];
      await show('15');
      for (const value of ['20', '30', '20']) {
        await typeInto(value);
        await leave();
      }
      await typeInto('2');
      await later(false);
      await typeInto('20');
      await leave();
      expect(saved).toEqual([{ value: '20' }, { value: '30' }, { value: '20' }]);
    });
  });

  it('sends the old value typed back while the save before it is on its way, and keeps the sent text shown', async () => {
    await leftWithAnswerWaiting('15', '20');
    await typeInto('15');
    await leave();
    expect(saved).toEqual([{ value: '20' }, { value: '15' }]);
    await typeInto('2');
    await typeInto('15');
    await leave();
    expect(saved).toEqual([{ value: '20' }, { value: '15' }]);
    expect(input().value).toBe('15');
  });
});

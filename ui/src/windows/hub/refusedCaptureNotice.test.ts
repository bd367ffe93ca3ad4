import { afterEach, describe, expect, it } from 'vitest';
import { applyLocale } from '../../shared/i18n';
import { NOTICE_START_LENGTH, refusedCaptureNotice } from './refusedCaptureNotice';

afterEach(() => applyLocale('he'));

describe('refusedCaptureNotice', () => {
  it.each([
    ['a short text whole', 'Buy milk', '"Buy milk" was not saved. The server refused it.'],
    ['lines joined into one', '  Buy\n\nmilk\t now ', '"Buy milk now" was not saved. The server refused it.'],
    [
      `only the first ${NOTICE_START_LENGTH} characters of a long text`,
      'Call the bank about the second card before Thursday',
      '"Call the bank about the second card befo…" was not saved. The server refused it.',
    ],
    ['no emoji cut in half', `${'a'.repeat(NOTICE_START_LENGTH - 1)}🦊🦊`, `"${'a'.repeat(NOTICE_START_LENGTH - 1)}🦊…" was not saved. The server refused it.`],
  ])('names %s', (_case, text, notice) => {
    applyLocale('en');
    expect(refusedCaptureNotice(text)).toBe(notice);
  });

  it('speaks the hub’s language', () => {
    expect(refusedCaptureNotice('לקנות חלב')).toBe('"לקנות חלב" לא נשמר. השרת דחה אותו.');
  });
});

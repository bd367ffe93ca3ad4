import { describe, expect, it } from 'vitest';
import { afterFailed, afterSent } from './useDraft';

describe('a sent field', () => {
  it.each([
    ['still holding the sent text', 'call mum', 'call mum', ''],
    ['holding it with spaces around', ' call mum \n', 'call mum', ''],
    ['typed on meanwhile', 'call mum and dad', 'call mum', 'call mum and dad'],
    ['holding a new text', 'buy milk', 'call mum', 'buy milk'],
    ['emptied meanwhile', '', 'call mum', ''],
  ])('%s reads after the send went through', (_case, current, sent, after) => {
    expect(afterSent(sent)(current)).toBe(after);
  });

  it.each([
    ['still empty', '', 'call mum', 'call mum'],
    ['holding only spaces', '  ', 'call mum', 'call mum'],
    ['holding a new text', 'buy milk', 'call mum', 'buy milk'],
  ])('%s gets the failed text back only when nothing new was typed', (_case, current, sent, after) => {
    expect(afterFailed(sent)(current)).toBe(after);
  });
});

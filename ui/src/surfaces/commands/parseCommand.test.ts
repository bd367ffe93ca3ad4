import { describe, expect, it } from 'vitest';
import { parseCommand, parseCommandLine, type ParsedCommand } from './parseCommand';

const focus = (minutes: number | null = null): ParsedCommand => ({ kind: 'focus', minutes });
const ask = (text: string): ParsedCommand => ({ kind: 'ask', text });
const capture = (text: string): ParsedCommand => ({ kind: 'capture', text });
const open = (view: Extract<ParsedCommand, { kind: 'open' }>['view']): ParsedCommand => ({ kind: 'open', view });
const stopFocus: ParsedCommand = { kind: 'stopFocus' };
const plan: ParsedCommand = { kind: 'plan' };

describe('parseCommand', () => {
  it.each<[string, ParsedCommand]>([
    // Normalised first, and every text in a result is the normalised one.
    ['  focus    25  ', focus(25)],
    ['\tbuy\n milk  ', capture('buy milk')],
    // English focus (F1), any case, leading minutes before trailing ones.
    ['Focus 25', focus(25)],
    ['focus', focus()],
    ['focus for 25 min', focus(25)],
    ['focus 25min', focus(25)],
    ['start a 25-minute focus session', focus(25)],
    ['an 45 minutes - focus', focus(45)],
    ['25 focus', focus(25)],
    ['START FOCUS SESSION FOR 45 MINUTES', focus(45)],
    ['25 min focus for 30', focus(25)],
    ['focus 240', focus(240)],
    ['focus 241', focus()],
    ['focus 500', focus()],
    ['focus 0', focus()],
    ['focus 007', focus(7)],
    ['25focus', capture('25focus')],
    ['focus 1000', capture('focus 1000')],
    ['focus for', capture('focus for')],
    ['focus?', ask('focus?')],
    // Hebrew focus (F2, F3); exact letters.
    ['התחל ריכוז 30 דקות', focus(30)],
    ['פוקוס', focus()],
    ['פוקוס של 20 דק׳', focus(20)],
    ["להתחיל פוקוס 15דק'", focus(15)],
    ['להתחיל 25 דקות של ריכוז', focus(25)],
    ['10 דק פוקוס', focus(10)],
    ['25 פוקוס', capture('25 פוקוס')],
    // Stop (S1, S2).
    ['End the focus session', stopFocus],
    ['stop focus', stopFocus],
    ['stop focusing', capture('stop focusing')],
    ['לעצור את הפוקוס', stopFocus],
    ['עצור ריכוז', stopFocus],
    // Plan (P1, P2).
    ['Help me plan my day', plan],
    ['plan my day', plan],
    ['plan my day please', capture('plan my day please')],
    ['תעזור לי לתכנן את היום', plan],
    ['עזרה בתכנון היום', plan],
    ['לתכנן יום', plan],
    // Questions (Q1, Q2, Q3).
    ["What's next", ask("What's next")],
    ['I dont know', ask('I dont know')],
    ['i don’t know what to do', ask('i don’t know what to do')],
    ['Could you', ask('Could you')],
    ['whatever', capture('whatever')],
    ['can youth', capture('can youth')],
    ['how_to', capture('how_to')],
    ['מה עכשיו', ask('מה עכשיו')],
    ['אני לא יודעת', ask('אני לא יודעת')],
    ['מהר לקנות חלב', capture('מהר לקנות חלב')],
    ['buy milk?', ask('buy milk?')],
    // The slash form.
    ['/focus abc 0030', focus(30)],
    ['/focus 1000', focus()],
    ['/focus', focus()],
    ['/FOCUS 20', focus(20)],
    ['/פוקוס 45', focus(45)],
    ['/plan tomorrow', plan],
    ['/תכנון', plan],
    ['/ask', open('coach')],
    ['/ask what is next', ask('what is next')],
    ['/שאלה  מה   עכשיו', ask('מה עכשיו')],
    ['/Chat', open('coach')],
    ['/inbox please', open('inbox')],
    ['/dump', open('braindump')],
    ['/הגדרות', open('settings')],
    ['/remind me', capture('/remind me')],
    ['/toString', capture('/toString')],
    ['/', capture('/')],
  ])('reads %j as %j', (text, expected) => {
    expect(parseCommand(text)).toEqual(expected);
  });
});

describe('parseCommandLine', () => {
  it.each(['', '   ', '\n\t '])('gives nothing for the blank line %j', (text) => {
    expect(parseCommandLine(text)).toBeNull();
  });

  it('parses a line with content', () => {
    expect(parseCommandLine(' focus ')).toEqual(focus());
  });
});

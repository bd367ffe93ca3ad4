// The demo account and a plausible day around the moment the server starts.
import { iso, makeEvent, makeNote, makeReminder, makeTask, type Account } from './account';
import { ulid } from './ids';
import type { Store } from './store';

export const DEMO_EMAIL = 'demo@velmora.test';
export const DEMO_PASSWORD = 'demo-day-2026';

const MIN = 60000;

/** A daily repeat rule as the server writes it: the local start in the user's zone, then the rule. */
function dailyRule(startMs: number, timeZone: string): string {
  const parts = new Intl.DateTimeFormat('en-GB', {
    timeZone,
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
    hourCycle: 'h23',
  }).formatToParts(new Date(startMs));
  const part = (type: Intl.DateTimeFormatPartTypes) => parts.find((p) => p.type === type)?.value ?? '00';
  return `DTSTART;TZID=${timeZone}:${part('year')}${part('month')}${part('day')}T${part('hour')}${part('minute')}${part('second')}\nRRULE:FREQ=DAILY`;
}

export function seedDemo(store: Store, now: number): Account {
  const account = store.createAccount(DEMO_EMAIL, DEMO_PASSWORD, 'Noa', 'en', now - 30 * 24 * 60 * MIN);
  account.user = { ...account.user, emailVerified: true };
  const at = (minutes: number) => iso(now + minutes * MIN);
  const t = (fields: Parameters<typeof makeTask>[1]) => {
    const task = makeTask(now, fields);
    account.tasks.set(task.id, task);
    return task;
  };

  const slides = t({ title: 'Prepare slides for Thursday review', area: 'job', priority: 1, energy: 'high', estimateMin: 90, status: 'doing', scheduledAt: at(-10), activationCost: 'high' });
  const landlord = t({ title: 'Reply to the landlord about the lease', area: 'admin', priority: 1, estimateMin: 15, dueAt: at(150) });
  t({ title: 'Pay the electricity bill', area: 'admin', estimateMin: 10, dueAt: at(-20 * 60), activationCost: 'low' });
  t({ title: 'Book a dentist check-up', area: 'health', estimateMin: 10, status: 'inbox' });
  t({ title: 'Buy a birthday present for Maya', area: 'social', priority: 2, scheduledAt: at(300), estimateMin: 45 });
  t({ title: '30-minute walk', area: 'health', energy: 'low', estimateMin: 30, scheduledAt: at(240), rrule: dailyRule(now + 240 * MIN, account.settings.timezone) });
  t({ title: 'Clear out the downloads folder', area: 'personal', energy: 'low', activationCost: 'low', estimateMin: 20, priority: 3 });
  t({ title: 'Sketch ideas for the garden project', area: 'project', energy: 'medium', estimateMin: 40, status: 'inbox' });
  t({ title: 'Morning medication', area: 'health', status: 'done', completedAt: at(-180), estimateMin: 1 });

  for (const event of [
    makeEvent(now, { title: 'Team stand-up', startsAt: at(35), endsAt: at(50), importance: 'important' }),
    makeEvent(now, { title: 'Lunch with Dan', startsAt: at(180), endsAt: at(240), location: 'Café Levinsky', prepMinutes: 20 }),
    makeEvent(now, { title: 'Physiotherapy', startsAt: at(420), endsAt: at(465), location: 'Clinic, 2nd floor', prepMinutes: 30, importance: 'critical' }),
  ]) {
    account.events.push(event);
  }

  for (const reminder of [
    makeReminder(now, { message: 'Drink a glass of water and stretch', fireAt: at(2) }),
    makeReminder(now, { message: 'Reply to the landlord before lunch', fireAt: at(8), level: 'important', targetType: 'task', targetId: landlord.id }),
    makeReminder(now, { message: 'Save the slides and push them to the shared folder', fireAt: at(60), targetType: 'task', targetId: slides.id }),
    makeReminder(now, { message: 'Leave for physiotherapy', fireAt: at(385), level: 'critical', call: 'always' }),
    makeReminder(now, { message: 'Take morning medication', fireAt: at(-190), state: 'acked', ackAction: 'done', ackedAt: at(-180) }),
  ]) {
    account.reminders.set(reminder.id, reminder);
  }

  for (const note of [
    makeNote(now, { title: 'Gift ideas for Maya', body: 'Ceramics class voucher\nThe blue scarf from the market\nA book by her favourite poet', tags: ['ideas', 'maya'] }),
    makeNote(now, { title: 'Questions for the physio', body: 'Is the knee exercise fine on stairs?\nHow often should I ice it?', tags: ['health'] }),
    makeNote(now, { body: 'Idea: a shared shopping list with Dan', source: 'capture' }),
  ]) {
    account.notes.set(note.id, note);
  }

  account.checkin = { mood: 3, energy: 3, at: at(-150) };
  const fact = { id: ulid(now), fact: 'Prefers short focus sessions in the morning', category: 'preference' as const, createdAt: at(-3 * 24 * 60) };
  account.facts.set(fact.id, fact);
  account.chat.push(
    { id: ulid(now), role: 'user', text: 'What should I start with today?', createdAt: at(-60) },
    { id: ulid(now), role: 'assistant', text: 'The slides first, while your energy is high. Then the landlord, it takes 15 minutes.', createdAt: at(-60) },
  );
  return account;
}

import { afterEach, describe, expect, it } from 'vitest';
import { fakePort } from '../../shared/bridge/testPort';
import { applyLocale } from '../../shared/i18n';
import { createNotify } from './notify';

afterEach(() => applyLocale('he'));

const commands = (calls: { command: string; args: Record<string, unknown> }[]) => calls.map((c) => [c.command, c.args]);

describe('notify', () => {
  it('shows the body as given under the notification title when permitted', async () => {
    applyLocale('en');
    const fake = fakePort({ 'host:notification|is_permission_granted': () => true });
    await createNotify(fake.port)('Pay <rent> & "call"');
    expect(commands(fake.calls)).toEqual([
      ['host:notification|is_permission_granted', {}],
      ['host:notification|notify', { title: 'Reminder', body: 'Pay <rent> & "call"' }],
    ]);
  });

  it.each([
    ['granted', true],
    ['denied', false],
  ])('asks for permission when not yet granted, and shows it only when %s', async (answer, shown) => {
    const fake = fakePort({
      'host:notification|is_permission_granted': () => false,
      'host:notification|request_permission': () => answer,
    });
    await createNotify(fake.port)('Call the bank');
    expect(fake.calls.map((c) => c.command)).toEqual([
      'host:notification|is_permission_granted',
      'host:notification|request_permission',
      ...(shown ? ['host:notification|notify'] : []),
    ]);
  });
});

import { describe, expect, it } from 'vitest';
import { deferred, fakePort } from './testPort';
import { createWindowHost } from './windowHost';

const options = { label: 'widget-today', url: 'widget.html?kind=today', width: 300, height: 230 };

describe('window host', () => {
  it('names the target window by label, or none for the caller’s own', async () => {
    const fake = fakePort();
    const host = createWindowHost(fake.port);
    await host.setSize({ width: 510, height: 165 }, 'logical');
    await host.setAlwaysOnBottom(true, 'widget-today');
    expect(fake.calls).toEqual([
      { command: 'host:core:window|set_size', args: { width: 510, height: 165, unit: 'logical' } },
      { command: 'host:core:window|set_always_on_bottom', args: { value: true, label: 'widget-today' } },
    ]);
  });

  it('finishes a window creation at the created event of that label, not of another', async () => {
    const answer = deferred<null>();
    const fake = fakePort({ 'host:core:webview|create_webview_window': () => answer.promise });
    let done = false;
    const created = createWindowHost(fake.port).createWebviewWindow(options).then(() => (done = true));
    fake.emit('window:created', { label: 'widget-focus' });
    await Promise.resolve();
    expect(done).toBe(false);
    fake.emit('window:created', { label: 'widget-today' });
    await created;
    expect(fake.calls[0]).toEqual({ command: 'host:core:webview|create_webview_window', args: { options } });
    expect(fake.listenerCount()).toBe(0);
  });

  it('fails a window creation with the creation-error text', async () => {
    const answer = deferred<null>();
    const fake = fakePort({ 'host:core:webview|create_webview_window': () => answer.promise });
    const created = createWindowHost(fake.port).createWebviewWindow(options);
    fake.emit('window:creation-error', { label: 'widget-today', error: 'label already in use' });
    await expect(created).rejects.toBe('label already in use');
    answer.reject('label already in use');
  });

  it('fails a window creation that the host refuses outright', async () => {
    const fake = fakePort({
      'host:core:webview|create_webview_window': () => Promise.reject('Command not allowed by ACL'),
    });
    await expect(createWindowHost(fake.port).createWebviewWindow(options)).rejects.toBe('Command not allowed by ACL');
    expect(fake.listenerCount()).toBe(0);
  });

  it('hears its own moves once listening, and stops with the listener', async () => {
    const fake = fakePort({ 'host:core:event|listen': () => 7 });
    const seen: unknown[] = [];
    const stop = await createWindowHost(fake.port).onMoved((p) => seen.push(p));
    fake.emit('window:moved', { x: 3, y: 4 });
    fake.emit('window:resized', { width: 1, height: 1 });
    stop();
    fake.emit('window:moved', { x: 5, y: 6 });
    expect(seen).toEqual([{ x: 3, y: 4 }]);
    expect(fake.calls.map((c) => [c.command, c.args])).toEqual([
      ['host:core:event|listen', { event: 'window:moved' }],
      ['host:core:event|unlisten', { event: 'window:moved', id: 7 }],
    ]);
  });
});

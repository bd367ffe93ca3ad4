import { describe, expect, it, vi } from 'vitest';
import { helpMailLink, openWebLink, RefusedLink, statusPageLink, webLink } from './outsideLinks';

describe('links from the server', () => {
  it.each([
    ['https://accounts.example.com/o/oauth2/auth?state=1', 'https://accounts.example.com/o/oauth2/auth?state=1'],
    ['http://127.0.0.1:8787/exports/1.zip', 'http://127.0.0.1:8787/exports/1.zip'],
    ['  https://t.me/bot?start=123456\n', 'https://t.me/bot?start=123456'],
    ['HTTPS://T.ME/bot', 'https://t.me/bot'], // the shell compares the scheme byte for byte
  ])('opens %j as %j', (text, link) => {
    expect(webLink(text)).toBe(link);
  });

  it.each([['mailto:someone@example.com'], ['javascript:alert(1)'], ['file:///etc/passwd'], ['tg://resolve?domain=bot'], ['ftp://example.org/x'], ['/relative/path'], [''], [null]])(
    'refuses %j',
    (text) => {
      expect(webLink(text)).toBeNull();
    },
  );

  it('opens nothing when it refuses', async () => {
    const open = vi.fn(async () => null);
    await expect(openWebLink(open, 'javascript:alert(1)')).rejects.toBeInstanceOf(RefusedLink);
    expect(open).not.toHaveBeenCalled();
    await openWebLink(open, 'https://example.org');
    expect(open).toHaveBeenCalledWith('https://example.org/');
  });
});

describe('built-in links', () => {
  it('mails only the help address and finds the status page under the server', () => {
    expect(helpMailLink()).toBe('mailto:support@velmora.app');
    expect(statusPageLink('http://127.0.0.1:8787')).toBe('http://127.0.0.1:8787/status');
    expect(statusPageLink(null)).toBeNull();
  });
});

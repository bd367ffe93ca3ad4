import { describe, expect, it } from 'vitest';
import { normaliseServerUrl, wsUrl } from './serverUrl';

describe('normaliseServerUrl', () => {
  it.each([
    ['', null],
    ['   ', null],
    ['localhost:8080', 'http://localhost:8080'],
    ['  192.168.1.5:3000  ', 'http://192.168.1.5:3000'],
    ['HTTPS://Api.Example.COM:443/path/x?q=1#f', 'https://api.example.com'],
    ['http://EXAMPLE.com:80/', 'http://example.com'],
    ['https://example.com:8443', 'https://example.com:8443'],
    ['HtTp://user:pw@example.com/a', 'http://example.com'],
    ['example.com', 'http://example.com'],
    ['ftp://example.com', null],
    ['file:///etc/passwd', null],
    ['example.com:99999', null],
    ['http://', null],
    ['http://exa mple.com', null],
    ['http://[::1]:8080', 'http://[::1]:8080'],
  ])('%j gives %j', (typed, origin) => {
    expect(normaliseServerUrl(typed)).toBe(origin);
  });
});

describe('wsUrl', () => {
  it.each([
    ['http://localhost:8080', 'ws://localhost:8080/api/v1/ws'],
    ['https://api.example.com', 'wss://api.example.com/api/v1/ws'],
  ])('%s gives %s', (origin, url) => {
    expect(wsUrl(origin)).toBe(url);
  });
});

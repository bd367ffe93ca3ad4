// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { designTokensId, installDesignTokens } from './designTokens';

beforeEach(() => {
  document.head.innerHTML = '<meta charset="utf-8"><title>page</title>';
});

describe('design-token element', () => {
  it('goes first in the head, with the token sheet and the wordmark rules', () => {
    installDesignTokens();
    const first = document.head.firstElementChild;
    expect(first?.id).toBe(designTokensId);
    expect(first?.tagName).toBe('STYLE');
    expect(first?.textContent).toMatch(/^:root \{\n {2}--color-bg: #EEF4FF;/);
    expect(first?.textContent).toMatch(/\n\.wordmark \{[^\n]+\}\n\.wordmark-a/);
  });

  it('is added once, also when the hook module loads twice', async () => {
    vi.resetModules();
    await import('./index');
    vi.resetModules();
    await import('./index');
    installDesignTokens();
    expect(document.querySelectorAll(`#${designTokensId}`)).toHaveLength(1);
  });

  it('leaves a page that already has one alone', () => {
    const own = document.createElement('style');
    own.id = designTokensId;
    own.textContent = '/* own */';
    document.head.appendChild(own);
    installDesignTokens();
    expect(document.querySelectorAll(`#${designTokensId}`)).toHaveLength(1);
    expect(document.getElementById(designTokensId)?.textContent).toBe('/* own */');
  });
});

import { wordmarkCss } from '../design/art';
import { tokensCss } from '../design/tokens';

export const designTokensId = 'design-tokens';

/**
 * Puts the token sheet first in the head, ahead of the page's sheets that build on it; once per
 * page. Theme changes never rewrite it: they work through the root attributes.
 */
export function installDesignTokens(doc: Document | undefined = globalThis.document): void {
  if (!doc || doc.getElementById(designTokensId)) return;
  const style = doc.createElement('style');
  style.id = designTokensId;
  style.textContent = `${tokensCss()}\n${wordmarkCss()}`;
  doc.head.insertBefore(style, doc.head.firstChild);
}

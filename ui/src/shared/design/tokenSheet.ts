// The sheet every page with an interface starts from: the design tokens and the wordmark rules.
// It is kept written out as pages/tokens.css, a plain style sheet each page links ahead of its
// others, so that no page builds it as it loads. `npx vitest run -u` rewrites the file after a
// change to the tokens; until then a unit test fails.
import { wordmarkCss } from './art';
import { tokensCss } from './tokens';

export function tokenSheet(): string {
  return `/* Written from src/shared/design/tokens.ts and art.ts by the unit tests; do not edit. */\n${tokensCss()}\n${wordmarkCss()}\n`;
}

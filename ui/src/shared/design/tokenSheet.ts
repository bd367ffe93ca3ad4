// The sheet every page with an interface starts from: the design tokens and the wordmark rules.
// It is kept written out as public/tokens.css, which every such page links first, so that no page
// builds it as it loads. The build copies it as it stands: a minifier would rewrite the values
// ("120ms" as ".12s"), and the custom properties are read as written. `npx vitest run -u`
// rewrites the file after a change to the tokens; until then a unit test fails.
import { wordmarkCss } from './art';
import { tokensCss } from './tokens';

export function tokenSheet(): string {
  return `/* Written from src/shared/design/tokens.ts and art.ts by the unit tests; do not edit. */\n${tokensCss()}\n${wordmarkCss()}\n`;
}

// The pages' emoji icons come out in colour: each pictographic character of the pages' sources,
// drawn through the font stack of each configured visible page, keeps its own colours. A machine
// without a colour emoji font draws empty boxes, which no page unit can see.
import { LABELS } from '../app';
import { checkIconColours } from '../iconGlyphs';
import type { Scenario } from '../runner';

export const iconGlyphs: Scenario[] = [
  {
    name: 'every icon of the pages is drawn in colour through their font stack',
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      for (const label of LABELS.filter((l) => l !== 'hub')) await checkIconColours(app, label);
    },
  },
];

import type { Locale } from '../contract/vocabularies';

export type BrandRecord = {
  readonly name: Readonly<Record<Locale, string>>;
  readonly wordmark: readonly [string, string];
  readonly tagline: Readonly<Record<Locale, string>>;
  /** When false the mascot never shows and settings hide its switch. */
  readonly mascot: { readonly enabled: boolean };
  readonly supportEmail: string;
};

/** The product's name, wordmark halves, tagline, mascot switch and support address. */
export const brandRecord: BrandRecord = {
  name: { he: 'Velmora', en: 'Velmora' },
  wordmark: ['Vel', 'mora'],
  tagline: { he: 'היום שלך, צעד אחד בכל פעם.', en: 'Your day, one step at a time.' },
  mascot: { enabled: true },
  supportEmail: 'support@velmora.app',
};

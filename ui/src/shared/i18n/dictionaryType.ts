import type { hebrewRecord } from './he';

/** The shape both language records share: texts, groups, formatters and lists. */
export type Dictionary = ReturnType<typeof hebrewRecord>;

import { createContext } from 'preact';

/** The page-wide mascot switch; on unless the page sets it from the appearance. */
export const mascotContext = createContext(true);

// The shell's navigation, for every piece inside it; outside the shell it does nothing.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { Navigation } from '../views/viewProps';

const nowhere: Navigation = { go: () => undefined, askCoach: () => undefined };

export const NavigationContext = createContext<Navigation>(nowhere);

export function useNavigation(): Navigation {
  return useContext(NavigationContext);
}

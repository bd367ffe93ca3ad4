import { ViewPlaceholder } from '../placeholder';
import type { HomeViewProps } from '../viewProps';

export function HomeView(_props: HomeViewProps) {
  return <ViewPlaceholder view="home" />;
}

import { ViewPlaceholder } from '../placeholder';
import type { CoachViewProps } from '../viewProps';

export function CoachView(_props: CoachViewProps) {
  return <ViewPlaceholder view="coach" />;
}

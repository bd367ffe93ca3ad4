import { ViewPlaceholder } from '../placeholder';
import type { TodayViewProps } from '../viewProps';

export function TodayView(_props: TodayViewProps) {
  return <ViewPlaceholder view="today" />;
}

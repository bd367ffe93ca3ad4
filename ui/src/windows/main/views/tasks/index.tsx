import { ViewPlaceholder } from '../placeholder';
import type { TasksViewProps } from '../viewProps';

export function TasksView(_props: TasksViewProps) {
  return <ViewPlaceholder view="tasks" />;
}

import { ViewPlaceholder } from '../placeholder';
import type { NotesViewProps } from '../viewProps';

export function NotesView(_props: NotesViewProps) {
  return <ViewPlaceholder view="notes" />;
}

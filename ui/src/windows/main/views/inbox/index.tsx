import { ViewPlaceholder } from '../placeholder';
import type { InboxViewProps } from '../viewProps';

export function InboxView(_props: InboxViewProps) {
  return <ViewPlaceholder view="inbox" />;
}

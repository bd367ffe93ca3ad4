import { ViewPlaceholder } from '../placeholder';
import type { BraindumpViewProps } from '../viewProps';

export function BraindumpView(_props: BraindumpViewProps) {
  return <ViewPlaceholder view="braindump" />;
}

import { ViewPlaceholder } from '../placeholder';
import type { FocusViewProps } from '../viewProps';

export function FocusView(_props: FocusViewProps) {
  return <ViewPlaceholder view="focus" />;
}

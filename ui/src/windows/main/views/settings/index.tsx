import { ViewPlaceholder } from '../placeholder';
import type { SettingsViewProps } from '../viewProps';

export function SettingsView(_props: SettingsViewProps) {
  return <ViewPlaceholder view="settings" />;
}

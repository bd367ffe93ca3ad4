import type { ViewName } from '../../../shared/hub';
import { dictionary as t } from '../../../shared/i18n';

/** What a view shows until it is built: its heading alone. */
export function ViewPlaceholder({ view }: { view: ViewName }) {
  return (
    <div class="view-head">
      <h1>{t.views[view]}</h1>
    </div>
  );
}

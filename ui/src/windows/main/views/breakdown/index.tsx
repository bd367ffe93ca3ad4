import { dictionary as t } from '../../../../shared/i18n';
import type { BreakdownPanelProps } from '../viewProps';

/** Stands above the current view while the hub holds a breakdown request. */
export function BreakdownPanel({ request, onClose }: BreakdownPanelProps) {
  return (
    <section class="card breakdown-panel">
      <h2 class="card-title" dir="auto">
        {request.title}
      </h2>
      <button type="button" onClick={onClose}>
        {t.close}
      </button>
    </section>
  );
}

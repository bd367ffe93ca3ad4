import type { Area } from '../../../shared/contract';
import { dictionary } from '../../../shared/i18n';

/** The area's name in its own colour. */
export function AreaChip({ area }: { area: Area }) {
  return (
    <span class="chip" data-area={area}>
      {dictionary.areas[area]}
    </span>
  );
}

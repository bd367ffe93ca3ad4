import type { ViewName } from '../../../../shared/hub';
import { dictionary as t } from '../../../../shared/i18n';
import { useNavigation } from '../../frame/navigation';

/** A card head's way to the view that owns the card's slice. */
export function SeeAll({ view }: { view: ViewName }) {
  const { go } = useNavigation();
  return (
    <button type="button" class="link" onClick={() => go(view)}>
      {t.seeAll}
    </button>
  );
}

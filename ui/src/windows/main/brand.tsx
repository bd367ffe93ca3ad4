import { dictionary as t } from '../../shared/i18n';
import { Logo, Wordmark } from '../../surfaces/kit';

/** The sidebar's logo with the product name and tagline. */
export function SidebarBrand() {
  return (
    <div class="brand">
      <Logo size={36} />
      <div>
        <div class="brand-name">
          <Wordmark />
        </div>
        <div class="brand-tagline">{t.tagline}</div>
      </div>
    </div>
  );
}

import { dictionary as t } from '../../../shared/i18n';
import type { OnboardingProps } from '../views/viewProps';

/** The steps after a sign-up; until they are built, one button leads on to the shell. */
export function Onboarding({ onDone }: OnboardingProps) {
  return (
    <div class="onboarding">
      <section class="card onboarding-card">
        <h1 id="onb-title">{t.onbWelcome}</h1>
        <div class="onboarding-actions">
          <button type="button" class="primary" onClick={onDone}>
            {t.onbFinish}
          </button>
        </div>
      </section>
    </div>
  );
}

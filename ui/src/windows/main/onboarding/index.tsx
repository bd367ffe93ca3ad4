// Onboarding after a sign-up: language, Telegram, calendar and widgets, before the shell.
import { useState } from 'preact/hooks';
import { Locale } from '../../../shared/contract';
import { dictionary as t } from '../../../shared/i18n';
import { onboardingWidgets } from '../../../shared/widgets';
import { Card, Logo, Mascot, Segmented, useBusy, Wordmark } from '../../../surfaces/kit';
import { CalendarSection, TelegramLinkPanel } from '../views/settings';
import type { OnboardingProps } from '../views/viewProps';
import { chosenWidgets, onboardingSteps, type OnboardingStep, type OnboardingWidget } from './onboardingSteps';
import './onboarding.css';

const ignore = () => undefined;

type StepProps = Omit<OnboardingProps, 'onDone'> & {
  chosen: ReadonlySet<OnboardingWidget>;
  onToggle: (kind: OnboardingWidget) => void;
};

function WidgetChoice({ chosen, onToggle }: Pick<StepProps, 'chosen' | 'onToggle'>) {
  return (
    <>
      <Card className="onb-widgets">
        <label class="check">
          <input type="checkbox" checked disabled />
          <span>
            {t.widgetNames.nownext} <span class="muted">· {t.onbAlwaysOn}</span>
          </span>
        </label>
        {onboardingWidgets.map((kind) => (
          <label key={kind} class="check">
            <input type="checkbox" checked={chosen.has(kind)} onChange={() => onToggle(kind)} />
            <span>
              {t.widgetNames[kind]} <span class="muted">· {t.onbWidgetWhy[kind]}</span>
            </span>
          </label>
        ))}
      </Card>
      <p class="muted">{t.onbWidgetsLater}</p>
    </>
  );
}

function StepContent({ step, hub, state, api, chosen, onToggle }: StepProps & { step: OnboardingStep }) {
  switch (step) {
    case 'language':
      return (
        <Segmented
          label={t.languageLabel}
          options={Locale.map((code) => ({ value: code, label: t.languages[code] }))}
          value={state.locale}
          onChange={(code) => hub.setLocale(code)}
        />
      );
    case 'telegram':
      return <TelegramLinkPanel api={api} />;
    case 'calendar':
      return (
        <div class="onb-calendar">
          <CalendarSection api={api} reloadKey={0} />
        </div>
      );
    case 'widgets':
      return <WidgetChoice chosen={chosen} onToggle={onToggle} />;
  }
}

const headings: Record<OnboardingStep, () => { title: string; line: string }> = {
  language: () => ({ title: t.onbWelcome, line: t.onbLanguageLine }),
  telegram: () => ({ title: t.onbTelegramTitle, line: t.onbTelegramLine }),
  calendar: () => ({ title: t.onbCalendarTitle, line: t.onbCalendarLine }),
  widgets: () => ({ title: t.onbWidgetsTitle, line: t.onbWidgetsLine }),
};

export function Onboarding({ hub, state, api, onDone }: OnboardingProps) {
  const [index, setIndex] = useState(0);
  const [chosen, setChosen] = useState<ReadonlySet<OnboardingWidget>>(() => new Set(onboardingWidgets));
  const { busy: finishing, whileBusy } = useBusy();
  const step = onboardingSteps[index]!;
  const last = index === onboardingSteps.length - 1;
  const { title, line } = headings[step]();

  const toggle = (kind: OnboardingWidget) =>
    setChosen((current) => {
      const next = new Set(current);
      if (!next.delete(kind)) next.add(kind);
      return next;
    });
  const finish = () =>
    whileBusy(async () => {
      await hub.setWidgets(chosenWidgets(chosen)).catch(ignore);
      onDone();
    });

  return (
    <div class="onboarding">
      <Card className="onboarding-card">
        <header class="onboarding-head">
          <Logo size={40} />
          <div>
            <div class="brand-name">
              <Wordmark />
            </div>
            <div class="muted">{t.onbStep(index + 1, onboardingSteps.length)}</div>
          </div>
          <Mascot size={56} mood="happy" />
        </header>
        <ol class="onboarding-dots" aria-hidden="true">
          {onboardingSteps.map((key, i) => (
            <li key={key} class={i <= index ? 'on' : undefined} />
          ))}
        </ol>
        <section class="onboarding-step" aria-labelledby="onb-title">
          <h1 id="onb-title">{title}</h1>
          <p>{line}</p>
          <StepContent step={step} hub={hub} state={state} api={api} chosen={chosen} onToggle={toggle} />
        </section>
        <div class="onboarding-actions">
          <button type="button" class="primary" disabled={finishing} onClick={() => (last ? void finish() : setIndex(index + 1))}>
            {last ? t.onbFinish : t.onbNext}
          </button>
          {index > 0 && (
            <button type="button" class="ghost" disabled={finishing} onClick={() => setIndex(index - 1)}>
              {t.onbBack}
            </button>
          )}
          <button type="button" class="link onb-skip" disabled={finishing} onClick={onDone}>
            {t.onbSkipAll}
          </button>
        </div>
      </Card>
    </div>
  );
}

// Settings: every preference of the client in ten sections. What belongs to this computer goes
// through the hub or the window host, what belongs to the account to the server.
import { useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import { dictionary as t } from '../../../../shared/i18n';
import { useLoader } from '../../../../surfaces/kit';
import { mainKeys } from '../../frame/mainKeys';
import type { SettingsViewProps } from '../viewProps';
import { useAccountDeletion } from './accountDeletion';
import { AboutSection } from './aboutSection';
import { AccountSection } from './accountSection';
import { AppearanceSection } from './appearanceSection';
import { CalendarSection } from './calendarSection';
import { DataSection } from './dataSection';
import { GeneralSection } from './generalSection';
import { MemorySection } from './memorySection';
import { RemindersSection } from './remindersSection';
import { readStoredSection, sectionIcons, settingsSections, type SettingsSection } from './settingsSections';
import { useSettingsHost } from './settingsHost';
import { useStartAtLogin } from './startAtLoginSwitch';
import { TelegramLinkPanel } from './telegramLinkPanel';
import { WidgetsSection } from './widgetsSection';
import './settings.css';

export { CalendarSection } from './calendarSection';
export { TelegramLinkPanel } from './telegramLinkPanel';

const loadMe = (api: ApiClient) => api.me();

export function SettingsView({ hub, state, api, reloadKey }: SettingsViewProps) {
  const host = useSettingsHost();
  const [section, setSection] = useState<SettingsSection>(() => readStoredSection(host.kv.get(mainKeys.settingsSection)));
  const autostart = useStartAtLogin(host.startAtLogin);
  const [confirmingSignOut, setConfirmingSignOut] = useState(false);
  const deletion = useAccountDeletion(hub, api, state.paired, host);
  // Once per showing of the view.
  const me = useLoader(api, loadMe, 0);

  const choose = (key: SettingsSection) => {
    setSection(key);
    host.kv.set(mainKeys.settingsSection, key);
  };

  const content = () => {
    switch (section) {
      case 'general':
        return (
          <GeneralSection
            serverUrl={state.serverUrl}
            autostart={autostart}
            confirmingSignOut={confirmingSignOut}
            onAskSignOut={() => setConfirmingSignOut(true)}
            onSignOut={() => hub.unpair()}
          />
        );
      case 'widgets':
        return <WidgetsSection hub={hub} state={state} />;
      case 'appearance':
        return <AppearanceSection hub={hub} state={state} />;
      case 'account':
        return <AccountSection hub={hub} state={state} api={api} me={me.data} />;
      case 'telegram':
        return (
          <fieldset class="stop">
            <legend>{t.telegramTitle}</legend>
            <TelegramLinkPanel api={api} />
          </fieldset>
        );
      case 'reminders':
        return <RemindersSection api={api} reloadKey={reloadKey} />;
      case 'calendar':
        return <CalendarSection api={api} reloadKey={reloadKey} />;
      case 'memory':
        return <MemorySection api={api} reloadKey={reloadKey} />;
      case 'data':
        return <DataSection api={api} deletion={deletion} />;
      case 'about':
        return <AboutSection serverUrl={state.serverUrl} />;
    }
  };

  return (
    <div class="settings">
      <div class="view-head">
        <h1>{t.settingsTitle}</h1>
      </div>
      <div class="settings-layout">
        <nav class="settings-nav" aria-label={t.settingsNavLabel}>
          {settingsSections.map((key) => (
            <button
              key={key}
              type="button"
              class={key === section ? 'nav-item active' : 'nav-item'}
              aria-current={key === section ? 'page' : undefined}
              onClick={() => choose(key)}
            >
              <span class="nav-icon" aria-hidden="true">
                {sectionIcons[key]}
              </span>
              {t.settingsSections[key]}
            </button>
          ))}
        </nav>
        <div class="panel settings-section">{content()}</div>
      </div>
    </div>
  );
}

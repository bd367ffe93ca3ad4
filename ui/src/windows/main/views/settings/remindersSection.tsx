import type { ApiClient } from '../../../../shared/api';
import { CallFromLevel, type UpdateSettingsRequest } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { useHeldValue, useLoader } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import type { ViewApi } from '../viewProps';
import { NumberField } from './numberField';
import { PhoneField } from './phoneField';
import { numberFields } from './settingsSections';

const loadSettings = (api: ApiClient) => api.settings();

export function RemindersSection({ api, reloadKey }: { api: ViewApi; reloadKey: number }) {
  const { runAction } = useActionRunner();
  const loaded = useLoader(api, loadSettings, reloadKey);
  const settings = loaded.data;
  // The select shows the stored level again when a change is refused, as the fields below do.
  const callLevel = useHeldValue<CallFromLevel | undefined>(settings?.callFromLevel);
  if (!settings) return null;
  const save = (request: UpdateSettingsRequest) => runAction((client) => client.updateSettings(request));
  return (
    <>
      <fieldset class="stop">
        <legend>{t.stopTitle}</legend>
        {([numberFields.importantExpireAfterMin, numberFields.criticalExpireAfterMin] as const).map((spec) => (
          <NumberField key={spec.field} spec={spec} stored={settings[spec.field]} source={settings} onSave={(value) => save({ [spec.field]: value })} />
        ))}
      </fieldset>
      <fieldset class="stop">
        <legend>{t.callTitle}</legend>
        <label class="stop-row">
          <span>{t.callWho}</span>
          <select
            value={callLevel.value}
            disabled={callLevel.sending}
            onChange={(e) => void callLevel.send(e.currentTarget.value as CallFromLevel, (callFromLevel) => save({ callFromLevel }))}
          >
            {CallFromLevel.map((level) => (
              <option key={level} value={level}>
                {t.callFrom[level]}
              </option>
            ))}
          </select>
        </label>
        {settings.callFromLevel !== 'off' && (
          <>
            <NumberField
              spec={numberFields.callAfterMin}
              stored={settings.callAfterMin}
              source={settings}
              onSave={(value) => save({ callAfterMin: value })}
            />
            <PhoneField stored={settings.escalationPhone} source={settings} onSave={(escalationPhone) => save({ escalationPhone })} />
          </>
        )}
        <p class="muted">{t.callHint}</p>
      </fieldset>
      <fieldset class="stop">
        <legend>{t.snoozeTitle}</legend>
        <NumberField
          spec={numberFields.snoozeShortMin}
          stored={settings.snoozeShortMin}
          source={settings}
          onSave={(value) => save({ snoozeShortMin: value })}
        />
      </fieldset>
    </>
  );
}

import type { ApiClient } from '../../../../shared/api';
import { dictionary as t } from '../../../../shared/i18n';
import { useLoader } from '../../../../surfaces/kit';
import { useBusyAction } from '../useBusy';
import type { ViewApi } from '../viewProps';

const loadFacts = (api: ApiClient) => api.memoryFacts();

export function MemorySection({ api, reloadKey }: { api: ViewApi; reloadKey: number }) {
  const { busy, run } = useBusyAction();
  const facts = useLoader(api, loadFacts, reloadKey);
  if (!facts.data) return null;
  const forget = async (id: string) => {
    if (await run((client) => client.forgetFact(id))) facts.reload();
  };
  return (
    <fieldset class="stop">
      <legend>{t.memoryTitle}</legend>
      {facts.data.items.length === 0 && <p class="muted">{t.memoryEmpty}</p>}
      {facts.data.items.map((fact) => (
        <div key={fact.id} class="fact-row">
          <span dir="auto">{fact.fact}</span>
          <button type="button" class="ghost" disabled={busy} onClick={() => void forget(fact.id)}>
            {t.memoryForget}
          </button>
        </div>
      ))}
    </fieldset>
  );
}

import type { ApiClient } from '../../../shared/api';
import { dictionary } from '../../../shared/i18n';
import { Bar } from '../Bar';
import { EnergyDots } from './EnergyDots';
import { Faces } from './Faces';
import { useCheckIn } from './useCheckIn';

export type CheckInVariant = 'full' | 'compact' | 'faces';
export type CheckInProps = { api: ApiClient | null | undefined; reloadKey?: unknown; variant?: CheckInVariant };

/** Mood and energy of the moment, saved to the server at each choice. */
export function CheckIn({ api, reloadKey, variant = 'full' }: CheckInProps) {
  const { checkin, failed, choose } = useCheckIn(api, reloadKey);
  const mood = checkin?.mood ?? null;
  const energy = checkin?.energy ?? null;
  return (
    <div class={variant === 'full' ? 'checkin' : 'checkin compact'}>
      {variant !== 'faces' && <p class="checkin-question">{dictionary.checkinQuestion}</p>}
      <Faces mood={mood} labelled={variant === 'full'} onChoose={(value) => choose({ mood: value })} />
      {variant !== 'faces' && <EnergyDots energy={energy} onChoose={(value) => choose({ energy: value })} />}
      {variant === 'full' && energy !== null && <Bar value={energy / 5} label={dictionary.energyLabel} />}
      {failed && <p class="error">{dictionary.actionFailed}</p>}
    </div>
  );
}

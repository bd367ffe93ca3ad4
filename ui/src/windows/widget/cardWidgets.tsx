// The three card widgets that are a form or a kit component with a line of help.
import { dictionary } from '../../shared/i18n';
import { CheckIn, type CheckInVariant } from '../../surfaces/kit';
import type { WidgetSize } from '../../shared/widgets';
import { CaptureForm } from './CaptureForm';
import type { CardWidgetProps } from './cardProps';
import './cardWidgets.css';

export function CaptureWidget({ hub, size }: CardWidgetProps) {
  return (
    <>
      <CaptureForm hub={hub} multiline={size === 'expanded'} placeholder={dictionary.capturePlaceholder} />
      {size !== 'compact' && <p class="wmuted">{dictionary.widgetCaptureHint}</p>}
    </>
  );
}

export function BrainDumpWidget({ hub, size }: CardWidgetProps) {
  return (
    <>
      <CaptureForm hub={hub} multiline placeholder={dictionary.dumpPlaceholder} />
      {size !== 'compact' && <p class="wmuted">{dictionary.dumpLine}</p>}
    </>
  );
}

const checkInVariants: Readonly<Record<WidgetSize, CheckInVariant>> = { compact: 'faces', medium: 'compact', expanded: 'full' };

export function CheckInWidget({ state, api, size }: CardWidgetProps) {
  return <CheckIn api={api} reloadKey={state.live.changes} variant={checkInVariants[size]} />;
}

// The seven widgets against the demo day, in Hebrew and English, light and dark, in one picture.
// usage: scripts/look widgets [out-dir]
import { join } from 'node:path';
import { WidgetKind, widgetLabel } from '../../../ui/src/shared/widgets/widgetRegistry';
import type { WidgetLabel } from '../app';
import { LOOKS, lookName, montage, runLook } from '../lookKit';
import { waitFor } from '../wait';

/** What shows once each widget has its data. */
const ready: Record<WidgetKind, string> = {
  nownext: '.widget .title',
  today: '.wlist li',
  focus: '.wbuttons button',
  capture: '.wcapture input',
  braindump: '.wcapture textarea',
  checkin: '.face.on',
  reminder: '.wreminder',
};

const labelOf = (kind: WidgetKind) => widgetLabel(kind) as WidgetLabel;

runLook('widgets', async (run) => {
  // A few minutes on: the first reminders of the demo day have fired.
  await run.server.control('POST', 'clock', { advanceMs: 3 * 60000 });
  const enabled = Object.fromEntries(WidgetKind.map((kind) => [kind, { enabled: true, size: 'medium' }]));
  await run.hub('setWidgets', [enabled]);
  for (const [i, kind] of WidgetKind.entries()) {
    const position = { x: 40 + (i % 4) * 460, y: 40 + Math.floor(i / 4) * 420, unit: 'logical' };
    await run.app.invoke('hub', 'host:core:window|set_position', { label: labelOf(kind), ...position });
    await waitFor(`${kind} with its data`, async () =>
      (await run.app.inPage<boolean>(labelOf(kind), 'return document.querySelector(arguments[0]) !== null', [ready[kind]])) ? true : undefined,
    10_000);
  }
  const shots: { file: string; caption: string }[] = [];
  for (const look of LOOKS) {
    await run.setLook(look, WidgetKind.map(labelOf));
    for (const kind of WidgetKind) {
      shots.push({ file: await run.shoot(labelOf(kind), `widget-${kind}-${lookName(look)}`), caption: `${kind} ${lookName(look)}` });
    }
  }
  console.log(`wrote ${montage(shots, join(run.out, 'widgets.png'), WidgetKind.length)}`);

  // Six minutes more: the important reminder fires and the bar grows by half.
  await run.server.control('POST', 'clock', { advanceMs: 6 * 60000 });
  await waitFor('the bar in the mode important', async () =>
    (await run.app.inPage<boolean>('widget', `return document.querySelector('.mode-important') !== null && innerWidth > 400;`)) ? true : undefined,
  10_000);
  const important: { file: string; caption: string }[] = [];
  for (const look of LOOKS) {
    await run.setLook(look, ['widget']);
    important.push({ file: await run.shoot('widget', `widget-important-${lookName(look)}`), caption: `nownext important ${lookName(look)}` });
  }
  console.log(`wrote ${montage(important, join(run.out, 'widget-important.png'), 2)}`);
});

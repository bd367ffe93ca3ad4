// The seven widgets against the demo day, in Hebrew and English, light and dark, cut from the
// screen as the user sees them: on a desktop with a compositing manager, at full opacity
// (widgets.png) and at 60 % (widgets-see-through.png), then without one, where a widget shows
// opaque at any opacity (widgets-no-compositor.png); each look comes after all the changes of
// the ones before it. Then the bar grown while an important reminder is open.
// usage: scripts/look widgets [out-dir]
import { join } from 'node:path';
import { WidgetKind, widgetLabel } from '../../../ui/src/shared/widgets/widgetRegistry';
import type { WidgetLabel } from '../app';
import { LOOKS, lookName, montage, runLook } from '../lookKit';
import { waitFor } from '../wait';
import { widgetReady } from '../widgetReady';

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
      (await run.app.inPage<boolean>(labelOf(kind), 'return document.querySelector(arguments[0]) !== null', [widgetReady[kind]])) ? true : undefined,
    10_000);
  }
  // The widgets alone on the desktop, which shows through their corners and at lower opacity.
  await run.app.invoke('hub', 'host:core:window|hide', { label: 'main' });
  const passes = [
    { picture: 'widgets', suffix: '', opacity: 1, compositor: true },
    { picture: 'widgets-see-through', suffix: '-60', opacity: 0.6, compositor: true },
    { picture: 'widgets-no-compositor', suffix: '-plain', opacity: 0.6, compositor: false },
  ];
  for (const pass of passes) {
    await run.setCompositor(pass.compositor);
    await run.hub('setOpacity', [pass.opacity]);
    const shots: { file: string; caption: string }[] = [];
    for (const look of LOOKS) {
      await run.setLook(look, WidgetKind.map(labelOf));
      for (const kind of WidgetKind) {
        const name = `widget-${kind}-${lookName(look)}${pass.suffix}`;
        shots.push({ file: await run.shoot(labelOf(kind), name), caption: `${kind} ${lookName(look)}` });
      }
    }
    console.log(`wrote ${montage(shots, join(run.out, `${pass.picture}.png`), WidgetKind.length)}`);
  }
  await run.setCompositor(true);
  await run.hub('setOpacity', [1]);

  // Six minutes more: the important reminder fires and the bar grows by half, in a free corner
  // of the screen (the pictures are cut from it).
  await run.app.invoke('hub', 'host:core:window|set_position', { label: 'widget', x: 1380, y: 900, unit: 'logical' });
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

// End-to-end scenarios of the native shell: the real binaries on an X display (run through
// scripts/test-e2e, which provides a throwaway desktop).
// usage: tsx tests/e2e/run.ts [--automation PATH] [--release PATH] [--only TEXT]
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { type Binaries, runScenarios, type Scenario } from './runner';
import { accountSwitch } from './scenarios/account-switch';
import { autostart } from './scenarios/autostart';
import { callChannel } from './scenarios/call-channel';
import { captureHotkey } from './scenarios/capture-hotkey';
import { closeHides } from './scenarios/close-hides';
import { actionsOnce } from './scenarios/actions-once';
import { commandDirection } from './scenarios/command-direction';
import { dayViews } from './scenarios/day-views';
import { desktopAppearance } from './scenarios/desktop-appearance';
import { desktopServices } from './scenarios/desktop-services';
import { desktopSurfaces } from './scenarios/desktop-surfaces';
import { everyCommand } from './scenarios/every-command';
import { hostServices } from './scenarios/host-services';
import { hubCapture } from './scenarios/hub-capture';
import { hubLive } from './scenarios/hub-live';
import { hubSecrets } from './scenarios/hub-secrets';
import { hubSession } from './scenarios/hub-session';
import { iconGlyphs } from './scenarios/icon-glyphs';
import { keptEditors } from './scenarios/kept-editors';
import { mainPresentation } from './scenarios/main-presentation';
import { mainWindow } from './scenarios/main-window';
import { networkClients } from './scenarios/network-clients';
import { pagePolicy } from './scenarios/page-policy';
import { planningViews } from './scenarios/planning-views';
import { popupPresentation } from './scenarios/popup-presentation';
import { quit } from './scenarios/quit';
import { secondLaunch } from './scenarios/second-launch';
import { settingsScenarios } from './scenarios/settings';
import { sharedStorage } from './scenarios/shared-storage';
import { singleInstance } from './scenarios/single-instance';
import { unknownLabel } from './scenarios/unknown-label';
import { widgetRedraws } from './scenarios/widget-redraws';
import { widgets } from './scenarios/widgets';
import { windowPositionMemory } from './scenarios/window-position-memory';
import { windowTable } from './scenarios/window-table';
import { windowsAtStart } from './scenarios/windows-at-start';

const scenarios: Scenario[] = [
  ...windowsAtStart,
  ...windowTable,
  ...popupPresentation,
  ...mainPresentation,
  ...unknownLabel,
  ...callChannel,
  ...closeHides,
  ...captureHotkey,
  ...quit,
  ...pagePolicy,
  ...iconGlyphs,
  ...commandDirection,
  ...sharedStorage,
  ...secondLaunch,
  ...singleInstance,
  ...windowPositionMemory,
  ...autostart,
  ...desktopServices,
  ...desktopSurfaces,
  ...desktopAppearance,
  ...networkClients,
  ...hostServices,
  ...everyCommand,
  ...hubSession,
  ...hubCapture,
  ...accountSwitch,
  ...hubLive,
  ...mainWindow,
  ...widgets,
  ...widgetRedraws,
  ...dayViews,
  ...actionsOnce,
  ...planningViews,
  ...keptEditors,
  ...settingsScenarios,
  // Checks the logs of every scenario before it: keep it last.
  ...hubSecrets,
];

function option(name: string): string | undefined {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : undefined;
}

async function main(): Promise<number> {
  const build = resolve(__dirname, '../../build/native');
  const binaries: Binaries = {
    automation: resolve(option('--automation') ?? `${build}/velmora-automation`),
    release: resolve(option('--release') ?? `${build}/velmora`),
  };
  for (const path of Object.values(binaries)) {
    if (!existsSync(path)) {
      console.error(`missing ${path}: build with -DVELMORA_AUTOMATION=ON first`);
      return 2;
    }
  }
  if (!process.env.DISPLAY) {
    console.error('no DISPLAY: run through scripts/test-e2e');
    return 2;
  }
  const only = option('--only');
  const pool = scenarios;
  const chosen = only ? pool.filter((s) => s.name.includes(only)) : pool;
  if (chosen.length === 0) {
    console.error(`no scenario${only ? ` named with "${only}"` : ''} to run`);
    return 2;
  }
  return (await runScenarios(chosen, binaries)) ? 0 : 1;
}

main().then(
  (code) => process.exit(code),
  (e) => {
    console.error(e);
    process.exit(1);
  },
);

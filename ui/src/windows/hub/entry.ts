// The hub page: no interface, only the client's coordinator, started once the page has loaded.
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hubBoot } from './hubBoot';
import { platformDeps } from './platformDeps';

function boot(): void {
  void hubBoot(platformDeps(), { language: navigator.language, events: window });
}

if (document.readyState === 'complete') boot();
else window.addEventListener('load', boot, { once: true });

collectHostEventsOnLoad();

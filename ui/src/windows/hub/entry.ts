// The hub page: no interface, only the client's coordinator, started once the page has loaded.
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { onPageLoad } from '../../shared/pageLoad';
import { hubBoot } from './hubBoot';
import { platformDeps } from './platformDeps';

function boot(): void {
  void hubBoot(platformDeps(), { language: navigator.language, events: window });
}

onPageLoad(boot);

collectHostEventsOnLoad();

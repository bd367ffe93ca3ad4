import type { ApiClient } from '../../shared/api';
import type { Hub, HubState } from '../../shared/hub';
import type { WidgetSize } from '../../shared/widgets';

/** The five inputs every card widget gets from its page. */
export type CardWidgetProps = {
  state: HubState;
  hub: Hub;
  /** The page's own REST client; none while not signed in. */
  api: ApiClient | null;
  size: WidgetSize;
  now: Date;
};

import '../../shared/design/kit.css';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { kindFromSearch } from './widgetKind';
import { WidgetPage } from './WidgetPage';

const kind = kindFromSearch(location.search);
if (kind === 'nownext') {
  void mount(<WidgetPage kind={kind} hub={hub()} />);
} else {
  // Only a card widget's window loads the cards and the REST client they read with.
  void import('./cardWidgetPage').then(({ CardWidgets }) => mount(<WidgetPage kind={kind} hub={hub()} cards={CardWidgets} />));
}

collectHostEventsOnLoad();

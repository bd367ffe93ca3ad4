import '../../shared/hooks';
import '../../shared/design/kit.css';
import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { kindFromSearch } from './widgetKind';
import { WidgetPage } from './WidgetPage';

mount(<WidgetPage kind={kindFromSearch(location.search)} hub={hub()} />);

import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { AlertPage } from './AlertPage';

mount(<AlertPage hub={hub()} />);

collectHostEventsOnLoad();

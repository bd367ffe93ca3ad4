import { startAtLogin } from '../../shared/bridge/startAtLogin';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { kvStore } from '../../shared/storage';
import { Root } from './root';

void mount(<Root hub={hub()} kv={kvStore()} enableStartAtLogin={startAtLogin.enable} />);

collectHostEventsOnLoad();

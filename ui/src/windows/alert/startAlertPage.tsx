import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { AlertPage } from './AlertPage';

export function startAlertPage(): void {
  mount(<AlertPage hub={hub()} />);
}

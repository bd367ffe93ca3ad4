import '../../shared/hooks';
import { mount } from '../../shared/mount';

function Window() {
  return <main data-window="alert" />;
}

mount(<Window />);

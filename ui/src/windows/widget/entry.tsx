import '../../shared/hooks';
import '../../shared/design/kit.css';
import { mount } from '../../shared/mount';

function Window() {
  return <main data-window="widget" />;
}

mount(<Window />);

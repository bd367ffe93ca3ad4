import { mount } from '../../shared/mount';

function Window() {
  return <main data-window="main" />;
}

mount(<Window />);

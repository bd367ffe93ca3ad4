// A view that renders again only when its props changed, in plain Preact: preact/compat's memo
// would bring its React shims along, which rewrite the props of every element on the page.
import { Component, h, type ComponentType, type FunctionComponent } from 'preact';

export function memoView<P extends object>(view: FunctionComponent<P>, same: (previous: P, next: P) => boolean): ComponentType<P> {
  return class Memo extends Component<P> {
    override shouldComponentUpdate(next: P): boolean {
      return !same(this.props, next);
    }

    override render(props: P) {
      return h(view, props);
    }
  };
}

import { render, type ComponentChild } from 'preact';

/** Renders a window's root component into the shell's #root element. */
export function mount(node: ComponentChild): void {
  const root = document.getElementById('root');
  if (root) render(node, root);
}

import { render, type ComponentChild } from 'preact';
import { webFontsLoaded } from './design/webFont';

/**
 * Renders a window's root component into the shell's #root element once the web font's faces
 * are in, so that the first layout already has them.
 */
export function mount(node: ComponentChild, fontsLoaded: Promise<void> = webFontsLoaded()): Promise<void> {
  const root = document.getElementById('root');
  if (!root) return Promise.resolve();
  return fontsLoaded.then(() => render(node, root));
}

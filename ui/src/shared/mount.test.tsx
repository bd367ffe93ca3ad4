// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { webFontsLoaded } from './design/webFont';
import { mount } from './mount';

afterEach(() => document.body.replaceChildren());

describe('mount', () => {
  it('lays the page out only once the web font has settled, so no stand-in font is ever drawn', async () => {
    document.body.innerHTML = '<div id="root"></div>';
    let settle = () => {};
    const fonts = new Promise<void>((resolve) => (settle = resolve));
    const mounted = mount(<p>שלום</p>, fonts);
    await Promise.resolve();
    expect(document.getElementById('root')!.innerHTML).toBe('');
    settle();
    await mounted;
    expect(document.getElementById('root')!.innerHTML).toBe('<p>שלום</p>');
  });
});

describe('webFontsLoaded', () => {
  it('loads the faces of both scripts the pages write in', async () => {
    const load = vi.fn(() => Promise.resolve([]));
    await webFontsLoaded({ load });
    expect(load).toHaveBeenCalledWith('16px "Rubik Variable"', expect.stringMatching(/^(?=.*[a-z])(?=.*[\u0590-\u05ff])/));
  });

  it.each([
    ['a face fails to load', { load: () => Promise.reject(new DOMException('network', 'NetworkError')) }],
    ['the engine has no font set', null],
  ])('settles when %s, so the page is still drawn', async (_case, fonts) => {
    await expect(webFontsLoaded(fonts)).resolves.toBeUndefined();
  });
});

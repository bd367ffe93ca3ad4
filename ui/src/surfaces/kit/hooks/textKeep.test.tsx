// @vitest-environment happy-dom
import { render, type ComponentChildren } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KeepScope, TextKeep, TextKeepContext, useKept, type Kept } from './textKeep';

let container: HTMLElement;
let keep: TextKeep;
const fields: Record<string, Kept<string>> = {};

beforeEach(() => {
  container = document.createElement('div');
  document.body.appendChild(container);
  keep = new TextKeep();
});
afterEach(() => {
  render(null, container);
  container.remove();
});

/** A field kept under `key`, reachable by its label. */
function Field({ label, initial = '' }: { label: string; initial?: string }) {
  const kept = useKept('text', initial);
  fields[label] = kept;
  return <p>{kept[0]}</p>;
}

const show = (children: ComponentChildren) =>
  act(() => render(<TextKeepContext.Provider value={keep}>{children}</TextKeepContext.Provider>, container));
const typeInto = (label: string, text: string) => act(() => fields[label]![1](text));
const shown = () => [...container.querySelectorAll('p')].map((p) => p.textContent);

describe('typed text in a keep', () => {
  it('outlives the element that showed it, under the same name and no other', async () => {
    await show(
      <KeepScope name="row-1">
        <Field label="a" />
      </KeepScope>,
    );
    await typeInto('a', 'pay rent');
    await show(null);
    await show(
      <div>
        <KeepScope name="row-1">
          <Field label="a" />
        </KeepScope>
        <KeepScope name="row-2">
          <Field label="b" initial="fresh" />
        </KeepScope>
      </div>,
    );
    expect(shown()).toEqual(['pay rent', 'fresh']);
  });

  it('is dropped when another part takes its slot, and kept while the same part comes back', async () => {
    const panel = (name: string) => (
      <KeepScope name={name} slot="panel">
        <Field label={name} />
      </KeepScope>
    );
    await show(panel('running'));
    await typeInto('running', 'call the dentist');
    await show(null);
    await show(panel('running'));
    expect(shown()).toEqual(['call the dentist']);
    await show(panel('start'));
    await show(panel('running'));
    expect(shown()).toEqual(['']);
  });

  it('reads its first value again once forgotten', async () => {
    await show(<Field label="a" initial="Pay rent" />);
    await typeInto('a', 'Pay the rent');
    await act(() => fields.a![2]());
    expect(shown()).toEqual(['Pay rent']);
  });

  it('takes a write made after its element went in the element that shows it now', async () => {
    await show(<Field key="1" label="old" />);
    await show(<Field key="2" label="new" />);
    // An answer that reaches the element gone: the one there now shows what it wrote.
    await typeInto('old', 'sent');
    expect(shown()).toEqual(['sent']);
  });

  it('is each element’s own outside any keep', async () => {
    await act(() =>
      render(
        <div>
          <Field label="a" />
          <Field label="b" />
        </div>,
        container,
      ),
    );
    await typeInto('a', 'mine');
    expect(shown()).toEqual(['mine', '']);
  });
});

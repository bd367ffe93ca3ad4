// Rows that show the same as before keep their object across reloads, so that everything
// downstream (groups, the memoised rows) sees at a glance what a reload changed: after one
// field's edit, one row and its group render again, not the whole list.
import { useRef } from 'preact/hooks';
import type { AgendaRow } from '../../../../surfaces/kit';
import { sameRow } from './sameRow';

const keyOf = (row: AgendaRow) => `${row.kind}-${row.id}`;

export function keepUnchanged(rows: readonly AgendaRow[], before: ReadonlyMap<string, AgendaRow>): AgendaRow[] {
  return rows.map((row) => {
    const kept = before.get(keyOf(row));
    return kept && sameRow(kept, row) ? kept : row;
  });
}

export function useStableRows(rows: readonly AgendaRow[]): AgendaRow[] {
  const before = useRef<{ input: readonly AgendaRow[]; output: AgendaRow[]; byKey: Map<string, AgendaRow> } | null>(null);
  if (before.current?.input === rows) return before.current.output;
  const output = keepUnchanged(rows, before.current?.byKey ?? new Map());
  before.current = { input: rows, output, byKey: new Map(output.map((row) => [keyOf(row), row])) };
  return output;
}

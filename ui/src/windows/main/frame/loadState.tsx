import { dictionary as t } from '../../../shared/i18n';

export type LoadStateProps = { loading: boolean; failed: boolean; empty: boolean; emptyText: string };

/** The line under a list heading. A reload keeps the rows shown, so a list never flickers to "loading". */
export function LoadState({ loading, failed, empty, emptyText }: LoadStateProps) {
  const text = failed ? t.loadFailed : loading && empty ? t.loading : empty ? emptyText : null;
  return text === null ? null : <p class="muted">{text}</p>;
}

import { wordmarkHtml } from '../../../shared/design/art';

const markup = { __html: wordmarkHtml() };

/** The product name in its two halves. */
export function Wordmark() {
  return <span class="brand-wordmark" dangerouslySetInnerHTML={markup} />;
}

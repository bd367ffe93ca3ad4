import { useContext, useMemo } from 'preact/hooks';
import { brandRecord } from '../../../shared/design/brand';
import { mascotSvg, type MascotMood } from '../../../shared/design/art';
import { mascotContext } from './mascotContext';

export { mascotContext };

export type MascotProps = { size?: number; mood?: MascotMood };

/** The mascot art, drawn in the page's colours; nothing when the brand or the page turns it off. */
export function Mascot({ size = 56, mood = 'calm' }: MascotProps) {
  const enabled = useContext(mascotContext);
  const art = useMemo(() => ({ __html: mascotSvg(mood) }), [mood]);
  if (!brandRecord.mascot.enabled || !enabled) return null;
  return <span class="mascot" style={{ width: `${size}px`, height: `${size}px` }} dangerouslySetInnerHTML={art} />;
}

import { useMemo } from 'preact/hooks';
import { logoSvg } from '../../../shared/design/art';

export type LogoProps = { size?: number };

/** The logo tile; its art is built once per component. */
export function Logo({ size = 36 }: LogoProps) {
  const art = useMemo(() => ({ __html: logoSvg() }), []);
  return <span class="logo" style={{ width: `${size}px`, height: `${size}px` }} dangerouslySetInnerHTML={art} />;
}

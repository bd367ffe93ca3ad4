/** The family of the web font the base sheet declares, one face per script subset. */
export const webFontFamily = 'Rubik Variable';

// A letter of each script the pages write in, so that both the Latin and the Hebrew face load.
const SCRIPT_SAMPLE = 'aא';

/**
 * Settles once the faces the pages' text needs have loaded, or failed to. Text laid out before
 * that is drawn in the engine's stand-in font, a system serif it loads only for that moment and
 * keeps in memory from then on; a page without the faces settles at once.
 */
export function webFontsLoaded(fonts: Pick<FontFaceSet, 'load'> | null = document.fonts ?? null): Promise<void> {
  if (!fonts) return Promise.resolve();
  return fonts.load(`16px "${webFontFamily}"`, SCRIPT_SAMPLE).then(
    () => undefined,
    () => undefined, // drawn in the fallback families instead
  );
}

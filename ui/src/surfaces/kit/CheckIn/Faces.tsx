import { dictionary } from '../../../shared/i18n';

/** The mood values in display order, with their faces. */
export const moodFaces = [
  [5, '😄'],
  [4, '🙂'],
  [3, '😐'],
  [2, '😕'],
  [1, '😣'],
] as const;

type FacesProps = { mood: number | null; labelled: boolean; onChoose: (mood: number) => void };

export function Faces({ mood, labelled, onChoose }: FacesProps) {
  return (
    <div class="faces" role="radiogroup" aria-label={dictionary.checkinMoodLabel}>
      {moodFaces.map(([value, face]) => {
        const name = dictionary.moods[String(value) as keyof typeof dictionary.moods];
        const on = mood === value;
        return (
          <button key={value} type="button" role="radio" aria-checked={on} class={on ? 'face on' : 'face'} title={name} aria-label={name} onClick={() => onChoose(value)}>
            <span class="face-emoji" aria-hidden="true">
              {face}
            </span>
            {labelled && <span class="face-label">{name}</span>}
          </button>
        );
      })}
    </div>
  );
}

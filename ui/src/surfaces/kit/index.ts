// The UI kit: components, hooks and view helpers shared by the widgets and the main window.
export { Card, type CardProps } from './Card';
export { Mascot, mascotContext, type MascotProps } from './Mascot';
export { Logo, type LogoProps } from './Logo';
export { Wordmark } from './Wordmark';
export { Ring, clampUnit, type RingProps } from './Ring';
export { Bar, type BarProps } from './Bar';
export { Segmented, type SegmentedOption, type SegmentedProps } from './Segmented';
export { AreaChip } from './AreaChip';
export { CheckIn, type CheckInProps, type CheckInVariant } from './CheckIn';
export * from './hooks';
export * from './helpers/focus';
export * from './helpers/days';
export * from './helpers/tasks';
export * from './helpers/agendaRows';
export * from './helpers/rowGroups';
export * from './helpers/notes';
export * from './notifications';

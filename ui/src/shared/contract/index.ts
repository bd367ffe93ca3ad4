// The server contract: vocabularies, scalar formats, answer records, request shapes and the
// live channel's messages.
export * from './vocabularies';
export * from './scalars';
export * from './records';
export * from './requests';
export * from './live';
export * from './check';

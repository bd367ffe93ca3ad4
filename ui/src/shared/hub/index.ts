export * from './hubState';
export * from './hubApi';
export * from './quietTime';
export * from './signIn';

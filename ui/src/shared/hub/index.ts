export * from './hubState';
export * from './hubApi';

// What a session needs beyond the hub's own code, loaded as one piece with the first session.
export { ApiClient } from '../../shared/api/client';
export { parseLiveMessage } from '../../shared/contract';

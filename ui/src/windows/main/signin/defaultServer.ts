/** The server the form starts with when none is stored: the service's own. */
export const defaultServerOrigin = 'https://api.velmora.app';

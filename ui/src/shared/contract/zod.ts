// zod's functional API: each schema carries only the few methods of its base, so what the
// contract does not use stays out of the bundle. It has no messages of its own; the English ones
// are those the full API gives by default, which checks report and the fake server sends back.
import { z } from 'zod/mini';

z.config(z.locales.en());

export { z };

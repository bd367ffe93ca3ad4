// The test runner's API for the tests in this folder. They live outside the page project, whose
// node_modules a bare 'vitest' import cannot reach from here; this is the same module file the
// runner itself loads.
export { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from '../../ui/node_modules/vitest/dist/index.js';

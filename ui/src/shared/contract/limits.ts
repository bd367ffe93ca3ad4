// The longest texts the server takes. Plain numbers, so a text field can hold to them without
// loading the request records.

/** The longest task title the server takes. */
export const taskTitleMax = 300;

/** The longest capture text the server takes, counted after trimming. */
export const captureTextMax = 10000;

/** The longest chat message the server takes, counted after trimming. */
export const chatTextMax = 4000;

/** The longest snooze the server takes, in minutes: one week. */
export const snoozeMinutesMax = 10080;

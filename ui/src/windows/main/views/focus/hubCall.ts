/** Runs a hub call; false when it failed, which the bar has then said. */
export type HubCall = (call: () => Promise<void>) => Promise<boolean>;

/** The system clock, injectable so timers and views can be tested against a fixed time. */
export interface Clock {
  now(): Date;
}

export const clock: Clock = { now: () => new Date() };

// Abort signals for host calls that the shell can cancel.

export type OwnedSignal = { signal: AbortSignal; dispose: () => void };

/** A signal that fires after ms milliseconds; dispose stops its timer. */
export function timeoutSignal(ms: number): OwnedSignal {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(new Error(`request timed out after ${ms} ms`)), ms);
  return { signal: controller.signal, dispose: () => clearTimeout(timer) };
}

function abortReason(signal: AbortSignal): unknown {
  return signal.reason ?? new Error('request aborted');
}

/**
 * Settles as the host call does, unless the signal fires first: then onAbort runs (to cancel
 * the call at the host) and the result fails with the signal's reason.
 */
export function raceAbort<T>(call: () => Promise<T>, signal: AbortSignal, onAbort: () => void): Promise<T> {
  if (signal.aborted) {
    onAbort();
    return Promise.reject(abortReason(signal));
  }
  return new Promise<T>((resolve, reject) => {
    const abort = () => {
      onAbort();
      reject(abortReason(signal));
    };
    signal.addEventListener('abort', abort, { once: true });
    call().then(
      (value) => {
        signal.removeEventListener('abort', abort);
        resolve(value);
      },
      (error: unknown) => {
        signal.removeEventListener('abort', abort);
        reject(error);
      },
    );
  });
}

// A plain W3C WebDriver client over HTTP: only the calls these tests use.

export class WebDriverError extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
  ) {
    super(message);
  }
}

type Answer = { value?: unknown };

export class WebDriverClient {
  constructor(private readonly base: string) {}

  async request<T>(method: string, path: string, body?: unknown): Promise<T> {
    const response = await fetch(this.base + path, {
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    let answer: Answer = {};
    try {
      answer = text === '' ? {} : (JSON.parse(text) as Answer);
    } catch {
      throw new WebDriverError(response.status, 'invalid answer', `${method} ${path}: ${text.slice(0, 200)}`);
    }
    if (!response.ok) {
      const v = (answer.value ?? {}) as { error?: string; message?: string };
      throw new WebDriverError(response.status, v.error ?? 'unknown error', `${method} ${path}: ${v.error ?? response.status} ${v.message ?? ''}`.trim());
    }
    return answer.value as T;
  }

  async ready(): Promise<boolean> {
    try {
      const status = await this.request<{ ready?: boolean }>('GET', '/status');
      return status.ready !== false;
    } catch {
      return false;
    }
  }

  async newSession(capabilities: unknown): Promise<Session> {
    const created = await this.request<{ sessionId: string }>('POST', '/session', { capabilities });
    return new Session(this, created.sessionId);
  }
}

/** What a script run in a page settled with: its value, or the text of what it threw. */
export type ScriptOutcome<T> = { ok: true; value: T } | { ok: false; error: string };

export class Session {
  constructor(
    private readonly client: WebDriverClient,
    readonly id: string,
  ) {}

  private call<T>(method: string, path: string, body?: unknown): Promise<T> {
    return this.client.request<T>(method, `/session/${this.id}${path}`, body);
  }

  setTimeouts(t: { script?: number; pageLoad?: number; implicit?: number }): Promise<void> {
    return this.call('POST', '/timeouts', t);
  }

  handles(): Promise<string[]> {
    return this.call('GET', '/window/handles');
  }

  switchTo(handle: string): Promise<void> {
    return this.call('POST', '/window', { handle });
  }

  url(): Promise<string> {
    return this.call('GET', '/url');
  }

  executeSync<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.call('POST', '/execute/sync', { script, args });
  }

  /**
   * Runs `body` as the body of an async function in the current page, with `args` as its
   * arguments, and settles with what it returned or threw (never rejects for the page's errors).
   */
  async evaluate<T>(body: string, args: unknown[] = []): Promise<ScriptOutcome<T>> {
    const script = `
      const done = arguments[arguments.length - 1];
      const args = Array.prototype.slice.call(arguments, 0, -1);
      (async function () { ${body} }).apply(null, args).then(
        (value) => done({ ok: true, value: value === undefined ? null : value }),
        (e) => done({ ok: false, error: String(e && e.message !== undefined ? e.message : e) }));`;
    return this.call('POST', '/execute/async', { script, args });
  }

  delete(): Promise<void> {
    return this.client.request('DELETE', `/session/${this.id}`);
  }
}

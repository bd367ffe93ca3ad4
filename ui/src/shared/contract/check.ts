// Checking a value against a record: the result or a failure listing every field that did not fit.
import { ContractError, type ContractIssue } from './contractError';
import { z } from './zod';

export { ContractError, isContractError, type ContractIssue } from './contractError';

/** A record shape of the contract, and what checking with it gives. */
export type Schema = z.core.$ZodType;
export type Output<S extends Schema> = z.output<S>;

export type Checked<T> = { ok: true; value: T } | { ok: false; error: ContractError };

function issuesOf(error: z.core.$ZodError): ContractIssue[] {
  return error.issues.map((i) => ({ path: i.path.map(String).join('.'), message: i.message }));
}

export function check<S extends Schema>(schema: S, value: unknown): Checked<Output<S>> {
  const result = z.safeParse(schema, value);
  return result.success ? { ok: true, value: result.data } : { ok: false, error: new ContractError(issuesOf(result.error)) };
}

/** As check, for callers that fail by throwing (the REST client's answers). */
export function checkOrThrow<S extends Schema>(schema: S, value: unknown): Output<S> {
  const result = check(schema, value);
  if (!result.ok) throw result.error;
  return result.value;
}

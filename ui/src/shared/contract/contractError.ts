// A value that does not fit its record, apart from the checks themselves: code that only tells
// such failures apart (the hub's capture outbox) loads none of the schemas.

export type ContractIssue = { path: string; message: string };

/** A value that does not fit its record: the contract's check failure. */
export class ContractError extends Error {
  override readonly name = 'ContractError';
  readonly issues: readonly ContractIssue[];

  constructor(issues: readonly ContractIssue[]) {
    super(issues.map((i) => (i.path ? `${i.path}: ${i.message}` : i.message)).join('; ') || 'Invalid value');
    this.issues = issues;
  }
}

export function isContractError(e: unknown): e is ContractError {
  return e instanceof ContractError;
}

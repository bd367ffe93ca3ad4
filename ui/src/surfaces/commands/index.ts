export { parseCommand, parseCommandLine, normaliseCommandText, viewAliases, type ParsedCommand } from './parseCommand';
export { commandHint } from './commandHint';
export { runCommand, type CommandHub, type RunOptions } from './runCommand';

/** How this computer is named in the account's device list: "Desktop (" + platform + ")". */
export function deviceName(userAgent: string): string {
  const platform = userAgent.includes('Windows')
    ? 'Windows'
    : userAgent.includes('Mac')
      ? 'macOS'
      : userAgent.includes('Linux')
        ? 'Linux'
        : 'PC';
  return `Desktop (${platform})`;
}

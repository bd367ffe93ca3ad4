// The tray and menu services as the tray needs them. Menus and trays have ids of their own
// (`rid`); a click on an item reaches the page that made it as `tray:menu` {id}.
import { hostCommand } from '../../shared/host';
import { shellPort, type HostPort } from '../../shared/bridge/hostPort';

export type MenuItemKind = 'item' | 'check' | 'separator';
export type MenuItemOptions = { id?: string; text?: string; checked?: boolean };
export type TrayOptions = { id: string; menu: number; tooltip: string; icon?: number };

type Made = { rid: number; id: string };

export function createTrayHost(port: HostPort) {
  const menu = <T = unknown>(command: string, args: Record<string, unknown>) => port.invoke<T>(hostCommand('core:menu', command), args);
  const tray = <T = unknown>(command: string, args: Record<string, unknown>) => port.invoke<T>(hostCommand('core:tray', command), args);
  return {
    removeTray: (id: string) => tray('remove_by_id', { id }),
    /** A new menu item; answers its rid. */
    newItem: async (kind: MenuItemKind, options: MenuItemOptions = {}) => (await menu<Made>('new', { kind, options })).rid,
    /** A new menu holding the given items, in order; answers its rid. */
    newMenu: async (items: number[]) => (await menu<Made>('new', { kind: 'menu', options: { items } })).rid,
    /** The application's default window icon as an image id, or null when it has none. */
    defaultWindowIcon: () => port.invoke<number | null>(hostCommand('core:app', 'default_window_icon'), {}),
    newTray: (options: TrayOptions) => tray<Made>('new', options),
    setText: (rid: number, text: string) => menu('set_text', { rid, text }),
    setChecked: (rid: number, checked: boolean) => menu('set_checked', { rid, checked }),
    setTooltip: (rid: number, tooltip: string) => tray('set_tooltip', { rid, tooltip }),
    /** Calls `handler` with the id of every clicked item of this page's menus. */
    onMenuClick: (handler: (id: string) => void) =>
      port.onHostEvent(({ event, payload }) => {
        const id = (payload as { id?: unknown } | null)?.id;
        if (event === 'tray:menu' && typeof id === 'string') handler(id);
      }),
  };
}

export type TrayHost = ReturnType<typeof createTrayHost>;

export const trayHost: TrayHost = createTrayHost(shellPort);

// The navigation column at the start edge: brand, the view groups, settings at the bottom.
import type { ViewName } from '../../../shared/hub';
import { dictionary as t } from '../../../shared/i18n';
import { navGroups, viewIcons } from './viewTable';

type NavProps = { current: ViewName; onGo: (view: ViewName) => void };

function NavItem({ view, current, onGo }: NavProps & { view: ViewName }) {
  const active = view === current;
  return (
    <button type="button" class={active ? 'nav-item active' : 'nav-item'} aria-current={active ? 'page' : undefined} onClick={() => onGo(view)}>
      <span class="nav-icon" aria-hidden="true">
        {viewIcons[view]}
      </span>
      <span>{t.views[view]}</span>
    </button>
  );
}

export function Sidebar({ current, onGo, brand }: NavProps & { brand: preact.ComponentChildren }) {
  return (
    <aside class="sidebar">
      {brand}
      <nav class="nav" aria-label={t.navLabel}>
        {navGroups.map((group) => (
          <div key={group.key} id={`nav-${group.key}`} class="nav-group" role="group" aria-labelledby={`nav-${group.key}-label`}>
            <div id={`nav-${group.key}-label`} class="nav-group-label">
              {t.navGroups[group.key]}
            </div>
            {group.views.map((view) => (
              <NavItem key={view} view={view} current={current} onGo={onGo} />
            ))}
          </div>
        ))}
        <div class="nav-bottom">
          <NavItem view="settings" current={current} onGo={onGo} />
        </div>
      </nav>
    </aside>
  );
}

// The current view with exactly the inputs the view table gives it.
import type { Hub, HubState, ViewName } from '../../../shared/hub';
import { BraindumpView } from '../views/braindump';
import { CoachView } from '../views/coach';
import { FocusView } from '../views/focus';
import { HomeView } from '../views/home';
import { InboxView } from '../views/inbox';
import { NotesView } from '../views/notes';
import { SettingsView } from '../views/settings';
import { TasksView } from '../views/tasks';
import { TodayView } from '../views/today';
import type { CoachViewProps, ViewApi } from '../views/viewProps';

export type ViewInputs = {
  api: ViewApi;
  hub: Hub;
  state: HubState;
  now: Date;
  reloadKey: number;
  planSeq: number;
  coach: Omit<CoachViewProps, 'api'>;
};

export function ViewOutlet({ view, inputs }: { view: ViewName; inputs: ViewInputs }) {
  const { api, hub, state, now, reloadKey, planSeq, coach } = inputs;
  switch (view) {
    case 'home':
      return <HomeView api={api} now={now} reloadKey={reloadKey} state={state} />;
    case 'today':
      return <TodayView api={api} now={now} reloadKey={reloadKey} planSeq={planSeq} />;
    case 'focus':
      return <FocusView api={api} hub={hub} state={state} reloadKey={reloadKey} />;
    case 'tasks':
      return <TasksView api={api} now={now} reloadKey={reloadKey} />;
    case 'braindump':
      return <BraindumpView api={api} hub={hub} />;
    case 'inbox':
      return <InboxView api={api} reloadKey={reloadKey} />;
    case 'notes':
      return <NotesView api={api} now={now} reloadKey={reloadKey} />;
    case 'coach':
      return <CoachView api={api} {...coach} />;
    case 'settings':
      return <SettingsView hub={hub} state={state} api={api} reloadKey={reloadKey} />;
  }
}

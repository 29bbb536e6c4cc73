import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './ui/styles.css';
import { switchLang } from './i18n/switch-lang';
import { loadSettings } from './pages/settings/settings';
import { App } from './shell/app';
import { startRootData } from './shell/root-data';
import { startLive } from './shell/use-live';
import { markRender } from './shell/start-marks';

function show() {
  markRender();
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

startRootData();
startLive();
// The first text waits for its language; a dictionary that cannot load leaves the keys rather than no window.
switchLang(loadSettings().lang).then(show, show);

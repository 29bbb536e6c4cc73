import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './ui/styles.css';
import { switchLang } from './i18n/switch-lang';
import { loadSettings } from './pages/settings/settings';
import { App } from './shell/app';

function show() {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

// The first text waits for its language; a dictionary that cannot load leaves the keys rather than no window.
switchLang(loadSettings().lang).then(show, show);

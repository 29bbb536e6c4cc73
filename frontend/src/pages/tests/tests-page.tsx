import { useState } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { TestSwitch } from '../../hands-on/test-switch';
import { COMPUTER_TESTS, phoneTests, TEST_ICONS } from '../../hands-on/test-ids';
import { translate } from '../../i18n/translate';
import type { ManualResult, ManualResults } from '../../report/report';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import { ResultChip } from './result-chip';

interface TestsPageProps {
  mac: boolean;
  mobile: boolean;
  device: DeviceInfo | null;
}

/** Any one test on its own; results stay on this page while it is shown and go into no report. */
export function TestsPage({ mac, device }: TestsPageProps) {
  const [running, setRunning] = useState<string | null>(null);
  const [results, setResults] = useState<ManualResults>({});
  if (running) {
    const done = (result: ManualResult) => {
      setResults((r) => ({ ...r, [running]: result }));
      setRunning(null);
    };
    return (
      <div className="stack gap12">
        <button type="button" className="btn ghost" style={{ alignSelf: 'flex-start' }} onClick={() => setRunning(null)}>
          <Icon name="back" size={16} />
          {translate('ts.back')}
        </button>
        <section className="card panel">
          <TestSwitch id={running} mac={mac} onDone={done} stop={{ text: translate('ts.back'), run: () => setRunning(null) }} />
        </section>
      </div>
    );
  }
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('ts.eyebrow')} title={translate('nav.tests')} />
      <div className="list">
        {(phoneTests(device) ?? COMPUTER_TESTS).map((id) => (
          <div key={id} className="it" data-test-row={id} style={{ alignItems: 'center' }}>
            <span className="pico">
              <Icon name={TEST_ICONS[id]} size={16} />
            </span>
            <div className="stack grow">
              <span className="nm">{translate(`t.${id}`)}</span>
              <span className="sub">{translate(`uc.m.${id}`)}</span>
            </div>
            {results[id] && <ResultChip result={results[id]} />}
            <button type="button" className={results[id] ? 'btn' : 'btn primary'} onClick={() => setRunning(id)}>
              {translate(results[id] ? 'ts.again' : 'ts.run')}
            </button>
          </div>
        ))}
      </div>
      <div className="cap">{translate('ts.note')}</div>
    </div>
  );
}

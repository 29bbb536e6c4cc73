import { useState } from 'react';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { loadReports } from '../../report/report-store';
import { giveConsent, hasConsent } from '../../assistant/install-id';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import type { PageId } from '../page-id';
import { AskBox } from './ask-box';
import { CompareBox } from './compare-box';
import { ConsentScreen } from './consent-screen';
import { NeedReportCard } from './need-report-card';
import { ReportChoice, type AiMode } from './report-choice';

interface AssistantPageProps {
  last: Report | null;
  start: (purpose: string, reqCode?: string | null) => void;
  nav: (page: PageId) => void;
}

export function AssistantPage({ last, start, nav }: AssistantPageProps) {
  const reports = loadReports();
  const [mode, setMode] = useState<AiMode>('compare');
  const [chosen, setChosen] = useState<string | null>(null);
  const [agreed, setAgreed] = useState(hasConsent);
  const header = <PageHeader eyebrow={translate('ai.eyebrow')} title={translate('nav.assistant')} />;
  if (reports.length === 0) {
    return (
      <div className="stack gap16">
        {header}
        <NeedReportCard onStart={() => start('buy')} />
      </div>
    );
  }
  if (!agreed) {
    const yes = () => {
      giveConsent();
      setAgreed(true);
    };
    return (
      <div className="stack gap16">
        {header}
        <ConsentScreen onYes={yes} onNo={() => nav('overview')} />
      </div>
    );
  }
  const selected = chosen ?? last?.id ?? reports[0].id;
  const report = reports.find((r) => r.id === selected) ?? null;
  return (
    <div className="stack gap16">
      {header}
      <ReportChoice mode={mode} setMode={setMode} reports={reports} selected={selected} select={setChosen} />
      <div className="card soft row gap8 cap">
        <Icon name="lock" size={14} />
        {translate('ai.privacy')}
      </div>
      {report && (mode === 'compare' ? <CompareBox key="compare" report={report} /> : <AskBox key="ask" report={report} />)}
    </div>
  );
}

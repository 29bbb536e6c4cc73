import { openSystem } from '../../bridge/commands';
import type { StartupItem } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';

const DOT = { width: 8, height: 8, borderRadius: '50%', background: '#22c55e', flex: 'none' } as const;

export function StartupPage({ startup }: { startup: StartupItem[] | null }) {
  const eyebrow = startup ? translate('su.eyebrow', { n: String(startup.length) }) : translate('app.loading');
  return (
    <div className="stack gap16">
      <PageHeader
        eyebrow={eyebrow}
        title={translate('nav.startup')}
        right={
          <button type="button" className="btn primary" onClick={() => void openSystem('startup').catch(() => false)} data-open="startup">
            {translate('sto.openStartup')}
          </button>
        }
      />
      <section className="card mlist" data-startup="">
        {(startup ?? []).map((item, i) => (
          <div key={i} className="mrow" data-item="">
            <span style={DOT} />
            <span className="stack grow" style={{ minWidth: 0 }}>
              <span style={{ fontWeight: 600 }}>{item.name}</span>
              <span className="cap" style={{ overflowWrap: 'anywhere' }}>{item.location}</span>
            </span>
          </div>
        ))}
      </section>
      {startup?.length === 0 && <div className="card soft" data-startup="none">{translate('sto.noStartup')}</div>}
      <div className="card row gap8">
        <Icon name="info" size={18} style={{ color: 'var(--info)', flex: 'none' }} />
        <span>{translate('sto.startupSub')}</span>
      </div>
    </div>
  );
}

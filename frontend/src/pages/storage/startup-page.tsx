import { openSystem } from '../../bridge/commands';
import type { StartupItem } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { PageHeader } from '../../ui/display/page-header';
import { UnreadCard } from '../../ui/display/unread-card';
import { Icon } from '../../ui/icon';
import type { Unread } from '../page-props';

const DOT = { width: 8, height: 8, borderRadius: '50%', background: '#22c55e', flex: 'none' } as const;

function eyebrowText(startup: StartupItem[] | null, unread: boolean): string {
  if (!startup) return translate('app.loading');
  return unread ? translate('st.notChecked') : translate('su.eyebrow', { n: String(startup.length) });
}

export function StartupPage({ startup, unread }: { startup: StartupItem[] | null; unread?: Unread }) {
  const failed = startup !== null && !!unread?.startup;
  const eyebrow = eyebrowText(startup, failed);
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
      {failed && <UnreadCard />}
      {!failed && startup?.length === 0 && <div className="card soft" data-startup="none">{translate('sto.noStartup')}</div>}
      <div className="card row gap8">
        <Icon name="info" size={18} style={{ color: 'var(--info)', flex: 'none' }} />
        <span>{translate('sto.startupSub')}</span>
      </div>
    </div>
  );
}

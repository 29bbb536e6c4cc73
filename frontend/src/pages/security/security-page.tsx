import type { DeviceInfo, SecurityCheck } from '../../bridge/records';
import { formatDate, translate } from '../../i18n/translate';
import { IconSquare } from '../../ui/display/icon-square';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import { CheckRow } from './check-row';
import { mayBeWindows } from '../../bridge/device-system';
import { mdmState } from './mdm-state';

interface SecurityPageProps {
  checks: SecurityCheck[] | null;
  device: DeviceInfo | null;
  mac: boolean;
  nav: (page: 'lock') => void;
  merged?: boolean;
}

const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(320px, 1fr))', gap: 14 } as const;

/** A Mac with system protection off, or a company device with its management blocked. */
function tampered(checks: SecurityCheck[], mac: boolean): boolean {
  const status = (id: string) => checks.find((c) => c.id === id)?.status;
  return (mac && status('sip') === 'off') || status('mdm') === 'warn';
}

type Banner = { title: string; sub: string; icon: string; colour: string | null };

const BANNERS: Record<'reading' | 'tampered' | 'unchecked' | 'clean', Banner> = {
  reading: { title: 'app.loading', sub: 'secp.noTamperSubWin', icon: 'shield', colour: '#16a34a' },
  tampered: { title: 'secp.tamper', sub: 'secp.tamperSub', icon: 'warn', colour: '#dc2626' },
  unchecked: { title: 'st.notChecked', sub: 'st.unreadHere', icon: 'na', colour: null },
  clean: { title: 'secp.noTamper', sub: 'secp.noTamperSubWin', icon: 'shield', colour: '#16a34a' },
};

// "No signs of tampering" rests on the management check: when it could not be made, nothing was checked.
function bannerOf(checks: SecurityCheck[] | null, mac: boolean): keyof typeof BANNERS {
  if (checks === null) return 'reading';
  if (tampered(checks, mac)) return 'tampered';
  return mdmState(checks) === 'unknown' ? 'unchecked' : 'clean';
}

export function SecurityPage({ checks, device, mac, nav, merged = false }: SecurityPageProps) {
  const state = bannerOf(checks, mac);
  const bad = state === 'tampered';
  const banner = BANNERS[state];
  const find = (id: string) => checks?.find((c) => c.id === id);
  const windows = mayBeWindows(device);
  const row = (id: string) => <CheckRow key={id} id={id} check={find(id)} mac={mac} windows={windows} />;
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('secp.eyebrow')} title={translate('secp.title')} />
      <section className="card row gap16" style={{ padding: 18, flexWrap: 'wrap' }} data-tampered={bad} data-banner={state}>
        <IconSquare name={banner.icon} colour={banner.colour} size={44} iconSize={24} radius={12} />
        <div className="stack grow">
          <span style={{ fontWeight: 700, fontSize: 18 }}>{translate(banner.title)}</span>
          <span className="cap">{translate(banner.sub)}</span>
        </div>
        {bad && (
          <button type="button" className="btn" onClick={() => nav('lock')}>
            {translate('secp.seeLock')}
            <Icon name="chev" size={14} />
          </button>
        )}
      </section>
      <div style={GRID}>
        <section className="card">
          <div style={{ fontWeight: 600, marginBottom: 6 }}>{translate('secp.winProt')}</div>
          {['bitlocker', 'defender', 'firewall'].map(row)}
        </section>
        <section className="card">
          <div style={{ fontWeight: 600, marginBottom: 6 }}>{translate('secp.account')}</div>
          {(merged ? ['entra_ad'] : ['entra_ad', 'mdm']).map(row)}
          {device && <CheckRow id="os" mac={mac} label={translate('check.os')} value={device.os_version} />}
        </section>
      </div>
      <div className="cap">{translate('secp.note', { at: formatDate(new Date()) })}</div>
    </div>
  );
}

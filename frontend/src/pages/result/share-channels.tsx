import { shareAirdrop } from '../../bridge/commands';
import { openUrl } from '../../bridge/host-calls';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { copyPending } from '../../ui/clipboard';
import { channelAddress, channelsFor, shareMessage, type Channel } from './share-addresses';

interface ShareChannelsProps {
  report: Report;
  busy: boolean;
  link: () => Promise<string | null>;
  setNote: (note: string | null) => void;
}

/** The channel buttons; each uses the valid link or makes one first, and does nothing more when that fails. */
export function ShareChannels({ report, busy, link, setNote }: ShareChannelsProps) {
  const press = (channel: Channel) => {
    const url = link();
    const message = url.then((u) => (u ? shareMessage(report, u) : null));
    if (channel === 'zalo') {
      // Copied within the click: the web view refuses a clipboard write once the click has ended.
      void copyPending(message).then(async (copied) => {
        const text = await message;
        if (!text) return;
        setNote(copied ? translate('sh.zaloCopied') : null);
        void openUrl(channelAddress('zalo', report, text) ?? '');
      });
      return;
    }
    void url.then((u) => {
      if (!u) return;
      if (channel === 'airdrop') {
        shareAirdrop(u).then(
          (ok) => setNote(ok ? null : translate('sh.airdropErr')),
          () => setNote(translate('sh.airdropErr')),
        );
        return;
      }
      const address = channelAddress(channel, report, shareMessage(report, u));
      if (address) void openUrl(address);
    });
  };
  const channels = channelsFor(report);
  return (
    <div className="stack gap8">
      <span className="cap">{translate('sh.via')}</span>
      <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 8 }}>
        {channels.map((channel) => (
          <button
            key={channel}
            type="button"
            className="btn"
            data-channel={channel}
            disabled={busy}
            style={{ minHeight: 38, padding: '0 8px', fontSize: 13, ...(channel === 'airdrop' ? { gridColumn: '1 / -1' } : {}) }}
            onClick={() => press(channel)}
          >
            {translate(`sh.${channel}`)}
          </button>
        ))}
      </div>
    </div>
  );
}

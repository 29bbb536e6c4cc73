import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';
import { useMicLevel } from './use-mic-level';
import { useUserMedia } from './use-user-media';

export function MicTest({ onDone }: TestProps) {
  const media = useUserMedia('audio');
  const { level, heard } = useMicLevel(media.status === 'live' ? media.stream : null);
  return (
    <div>
      <TestTitle id="mic" />
      {media.status === 'denied' ? (
        <div className="card warn" data-denied="">{translate('t.mic.denied')}</div>
      ) : (
        <div className="stack gap12">
          <div style={{ height: 16, borderRadius: 8, background: 'var(--line)', overflow: 'hidden' }}>
            <div
              data-mic-level={Math.round(level * 100)}
              style={{ height: '100%', width: `${Math.round(level * 100)}%`, background: 'var(--accent-fill)', transition: 'width .08s' }}
            />
          </div>
          <span className={heard ? 'st ok' : 'st na'} data-heard={heard}>
            <Icon name={heard ? 'check' : 'mic'} size={16} />
            {translate(heard ? 't.mic.heard' : 't.mic.waiting')}
          </span>
        </div>
      )}
      <TestFooter onDone={onDone} passReady={heard} />
    </div>
  );
}

import { translate } from '../../i18n/translate';
import { Icon } from '../icon';

/** Shown once a reading has answered without data, where a waiting card would otherwise stay for ever. */
export function UnreadCard() {
  return (
    <div className="card soft row gap8 cap" data-unread="">
      <Icon name="na" size={16} style={{ flex: 'none' }} />
      {translate('st.unreadHere')}
    </div>
  );
}

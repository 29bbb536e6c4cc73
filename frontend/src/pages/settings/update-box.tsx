import { translate } from '../../i18n/translate';
import { UpdateControls } from './update-controls';
import { useAppVersion } from './use-app-version';
import { useUpdate } from './use-update';

/** The version line and the update controls of the settings page. */
export function UpdateBox() {
  const version = useAppVersion();
  const update = useUpdate();
  return (
    <div className="stack gap8" data-update={update.state}>
      <p className="cap">{translate('set.aboutBody', { v: version })}</p>
      <UpdateControls {...update} />
    </div>
  );
}

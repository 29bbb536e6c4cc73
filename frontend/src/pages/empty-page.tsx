import { translate } from '../i18n/translate';
import { PageHeader } from '../ui/display/page-header';

/** A page whose body is not built yet: its header alone. */
export function EmptyPage({ titleKey }: { titleKey: string }) {
  return (
    <div className="stack gap16" data-page-empty={titleKey}>
      <PageHeader title={translate(titleKey)} />
    </div>
  );
}

import { translate } from '../i18n/translate';

export function TestTitle({ id }: { id: string }) {
  return (
    <div className="stack gap4" style={{ marginBottom: 16 }}>
      <h2 style={{ fontSize: 24, fontWeight: 700 }}>{translate(`t.${id}.title`)}</h2>
      <div className="muted">{translate(`t.${id}.sub`)}</div>
    </div>
  );
}

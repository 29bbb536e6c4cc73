export function DetailRow({ k, v }: { k: string; v: string }) {
  return (
    <div className="row" style={{ fontSize: 13, gap: 8, padding: '4px 0', borderTop: '1px solid var(--line)' }} data-detail={k}>
      <span className="muted grow">{k}</span>
      <strong>{v}</strong>
    </div>
  );
}

/** Label and value pairs whose value is known, as detail rows. */
export function DetailList({ rows }: { rows: [string, string | null][] }) {
  return (
    <div className="stack">
      {rows.filter((r): r is [string, string] => r[1] !== null).map(([k, v]) => (
        <DetailRow key={k} k={k} v={v} />
      ))}
    </div>
  );
}

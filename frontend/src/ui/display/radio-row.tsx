export interface Choice<T> {
  value: T;
  label: string;
}

/** A row of buttons of which one is chosen, announced as a radio group. */
export function RadioRow<T extends string>({ choices, value, pick, label }: { choices: Choice<T>[]; value: T; pick: (v: T) => void; label?: string }) {
  return (
    <div className="row gap8" role="radiogroup" aria-label={label} style={{ flexWrap: 'wrap' }}>
      {choices.map((c) => (
        <button
          key={c.value}
          type="button"
          role="radio"
          aria-checked={c.value === value}
          className={`btn${c.value === value ? ' pill-sel' : ''}`}
          onClick={() => pick(c.value)}
        >
          {c.label}
        </button>
      ))}
    </div>
  );
}

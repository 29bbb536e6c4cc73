// The assistant's path of the fake service: answers by mode; `replies` can be replaced per test.
export function assistantRoutes(replies = {}) {
  const answers = {
    compare: () => ({ body: { result: { summary: 'Mostly as listed', items: [
      { claim: 'RTX 4060 8GB', measured: 'Intel Iris Xe', verdict: 'mismatch', note: 'No dedicated GPU' },
      { claim: '16GB RAM', measured: '16 GB', verdict: 'match' },
      { claim: 'never repaired', measured: '–', verdict: 'unverifiable' },
    ] } } }),
    ask: (call) => ({ body: { result: `Answer ${call.body.history.length / 2 + 1}\nsecond line` } }),
    ...replies,
  };
  return [{ method: 'POST', path: '/api/ai', answer: (call) => answers[call.body?.mode]?.(call) ?? { status: 400, body: { error: 'bad_mode' } } }];
}

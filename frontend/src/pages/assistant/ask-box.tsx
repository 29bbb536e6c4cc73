import { useState } from 'react';
import { askAbout, type ChatTurn } from '../../assistant/ai-client';
import { formatDate, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { summaryLine } from '../../score/summary-line';
import { BoxErrorLine, BusyLabel, toBoxError, type BoxError } from './box-parts';
import { ChatBubbles } from './chat-bubbles';

const SUGGESTIONS = ['ai.sug1', 'ai.sug2', 'ai.sug3', 'ai.sug4'];

export function AskBox({ report }: { report: Report }) {
  const [chat, setChat] = useState<ChatTurn[]>([]);
  const [input, setInput] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<BoxError | null>(null);
  const send = async (raw: string) => {
    const question = raw.trim();
    if (question === '' || busy) return;
    const before = chat;
    setBusy(true);
    setError(null);
    setInput('');
    setChat([...before, { role: 'user', text: question }]);
    try {
      const reply = await askAbout(report, question, before);
      setChat([...before, { role: 'user', text: question }, { role: 'assistant', text: String(reply.result) }]);
    } catch (e) {
      setChat(before);
      setInput(question);
      setError(toBoxError(e));
    }
    setBusy(false);
  };
  return (
    <section className="card stack gap12" data-ai-ask="">
      <div style={{ fontSize: 13 }}>
        {translate('ai.askAbout')}: <strong>{summaryLine(report)}</strong> · {formatDate(report.createdAt)}
      </div>
      {chat.length === 0 && (
        <div className="row gap8" style={{ flexWrap: 'wrap' }}>
          {SUGGESTIONS.map((k) => (
            <button key={k} type="button" className="btn" style={{ height: 32, fontSize: 13 }} onClick={() => void send(translate(k))}>
              {translate(k)}
            </button>
          ))}
        </div>
      )}
      <ChatBubbles chat={chat} />
      {busy && <div className="cap row gap8"><span className="scan-dot" aria-hidden="true" />{translate('ai.thinking')}</div>}
      <form className="row gap8" onSubmit={(e) => { e.preventDefault(); void send(input); }}>
        <input className="grow" value={input} placeholder={translate('ai.askPlaceholder')} onChange={(e) => setInput(e.target.value)} data-ai-input="" />
        <button type="submit" className="btn primary" disabled={busy || input.trim() === ''}>
          {busy ? <BusyLabel /> : translate('ai.send')}
        </button>
      </form>
      <BoxErrorLine error={error} />
      <div className="cap">{translate('ai.disclaimer')}</div>
    </section>
  );
}

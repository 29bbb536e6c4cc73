import type { ChatTurn } from '../../assistant/ai-client';

const BUBBLE = { maxWidth: '85%', fontSize: 14, whiteSpace: 'pre-wrap', borderRadius: 14, padding: '8px 12px' } as const;

export function ChatBubbles({ chat }: { chat: ChatTurn[] }) {
  return (
    <div className="stack gap8">
      {chat.map((turn, i) =>
        turn.role === 'user' ? (
          <div key={i} data-turn="user" style={{ ...BUBBLE, alignSelf: 'flex-end', background: 'var(--accent-fill)', color: '#fff' }}>{turn.text}</div>
        ) : (
          <div key={i} data-turn="assistant" style={{ ...BUBBLE, alignSelf: 'flex-start', background: 'var(--mist)' }}>{turn.text}</div>
        ),
      )}
    </div>
  );
}

import { useLayoutEffect, useRef } from 'react';
import type { RootKey, Unread } from '../pages/page-props';

// User-timing marks of the start's root commands and its first live sample, read by
// bench/startup.mjs: when each is asked, answered, committed to the page, and the first frame
// after that commit (the frame that draws it). Only the first of each is marked, so a refresh
// adds nothing.

type Step = 'call' | 'answer' | 'commit' | 'drawn' | 'render' | 'shown';

const marked = new Set<string>();

function mark(step: Step, key: string): void {
  const name = `tarnel:${step}:${key}`;
  if (marked.has(name) || typeof performance === 'undefined' || !performance.mark) return;
  marked.add(name);
  performance.mark(name);
}

/** `key`: a root datum's, or "live" for the first live sample. */
export const markCall = (key: string) => mark('call', key);
export const markAnswer = (key: string) => mark('answer', key);
/** The first render is asked for, once the language's texts are in. */
export const markRender = () => mark('render', 'app');

// A frame's callbacks run before its style, layout and paint; a task posted from one runs after them.
function afterFrame(then: () => void): void {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    then();
  };
  channel.port2.postMessage(null);
}

/**
 * Marks the page's first frame as it starts and once it is drawn, and the commit and the next frame
 * of each root datum's first answer (a key of `unread` once answered).
 */
export function useDrawnMarks(unread: Unread): void {
  const seen = useRef(new Set<RootKey>());
  useLayoutEffect(() => {
    requestAnimationFrame(() => {
      mark('drawn', 'page');
      afterFrame(() => mark('shown', 'page'));
    });
  }, []);
  useLayoutEffect(() => {
    const fresh = (Object.keys(unread) as RootKey[]).filter((k) => !seen.current.has(k));
    if (!fresh.length) return;
    for (const k of fresh) {
      seen.current.add(k);
      mark('commit', k);
    }
    requestAnimationFrame(() => fresh.forEach((k) => mark('drawn', k)));
  }, [unread]);
}

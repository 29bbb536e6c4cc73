import { useEffect, useState } from 'react';

export type MediaAsk = 'audio' | 'user' | 'environment';

export type MediaState =
  | { status: 'waiting' }
  | { status: 'denied' }
  | { status: 'live'; stream: MediaStream };

const constraints = (ask: MediaAsk): MediaStreamConstraints =>
  ask === 'audio' ? { audio: true } : { video: { facingMode: ask } };

export const stopTracks = (stream: MediaStream | null | undefined) => stream?.getTracks().forEach((t) => t.stop());

/**
 * Asks for the microphone or a camera while the caller is shown. Every track is stopped when the
 * caller leaves, when the ask changes and when the page goes away, also for a grant that arrives late.
 * Without a media interface nothing is asked and the state stays waiting.
 */
export function useUserMedia(ask: MediaAsk): MediaState {
  const [state, setState] = useState<{ ask: MediaAsk; media: MediaState }>({ ask, media: { status: 'waiting' } });
  useEffect(() => {
    const media = typeof navigator === 'undefined' ? undefined : navigator.mediaDevices;
    if (!media || typeof media.getUserMedia !== 'function') return;
    let left = false;
    let stream: MediaStream | null = null;
    const leave = () => {
      left = true;
      stopTracks(stream);
    };
    media.getUserMedia(constraints(ask)).then(
      (granted) => {
        stream = granted;
        if (left) stopTracks(granted);
        else setState({ ask, media: { status: 'live', stream: granted } });
      },
      () => {
        if (!left) setState({ ask, media: { status: 'denied' } });
      },
    );
    window.addEventListener('pagehide', leave);
    return () => {
      window.removeEventListener('pagehide', leave);
      leave();
    };
  }, [ask]);
  return state.ask === ask ? state.media : { status: 'waiting' };
}

import { useEffect, useState } from 'react';
import { micLevel, MIC_SAMPLES } from './mic-level';

/** The input's level on every animation frame, and whether sound was heard; the input is never played back. */
export function useMicLevel(stream: MediaStream | null): { level: number; heard: boolean } {
  const [state, setState] = useState({ level: 0, heard: false });
  useEffect(() => {
    if (!stream) return;
    let context: AudioContext;
    try {
      context = new AudioContext();
    } catch {
      return;
    }
    void context.resume().catch(() => undefined);
    const analyser = context.createAnalyser();
    analyser.fftSize = MIC_SAMPLES;
    context.createMediaStreamSource(stream).connect(analyser);
    const samples = new Float32Array(MIC_SAMPLES);
    let frame = 0;
    const tick = () => {
      analyser.getFloatTimeDomainData(samples);
      const { level, heard } = micLevel(samples);
      setState((s) => ({ level, heard: s.heard || heard }));
      frame = requestAnimationFrame(tick);
    };
    frame = requestAnimationFrame(tick);
    const close = () => {
      cancelAnimationFrame(frame);
      void context.close().catch(() => undefined);
    };
    window.addEventListener('pagehide', close);
    return () => {
      window.removeEventListener('pagehide', close);
      close();
    };
  }, [stream]);
  return state;
}

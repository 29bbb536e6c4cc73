import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';
import { useUserMedia } from './use-user-media';

type Facing = 'user' | 'environment';

const VIDEO = {
  width: '100%', maxWidth: 560, borderRadius: 16, background: '#000', aspectRatio: '4 / 3', objectFit: 'cover',
} as const;

async function cameraCount(): Promise<number> {
  try {
    const devices = await navigator.mediaDevices.enumerateDevices();
    return devices.filter((d) => d.kind === 'videoinput').length;
  } catch {
    return 0;
  }
}

export function CameraTest({ onDone }: TestProps) {
  // The rear camera first where there is one; a laptop falls back to its front camera.
  const [facing, setFacing] = useState<Facing>('environment');
  const [cameras, setCameras] = useState(0);
  const media = useUserMedia(facing);
  const video = useRef<HTMLVideoElement>(null);
  const stream = media.status === 'live' ? media.stream : null;
  useEffect(() => {
    const element = video.current;
    if (!stream || !element) return;
    element.srcObject = stream;
    void element.play().catch(() => undefined);
    let left = false;
    void cameraCount().then((n) => {
      if (!left) setCameras(n);
    });
    return () => {
      left = true;
      element.srcObject = null;
    };
  }, [stream]);
  return (
    <div>
      <TestTitle id="camera" />
      {media.status === 'denied' ? (
        <div className="card warn" data-denied="">{translate('t.camera.denied')}</div>
      ) : (
        <div className="stack gap12">
          <video
            ref={video}
            autoPlay
            playsInline
            muted
            data-playing={stream !== null}
            style={{ ...VIDEO, transform: facing === 'user' ? 'scaleX(-1)' : undefined }}
          />
          {stream && cameras > 1 && (
            <button type="button" className="btn" style={{ alignSelf: 'flex-start' }} onClick={() => setFacing(facing === 'user' ? 'environment' : 'user')}>
              <Icon name="camera" size={16} />
              {translate(facing === 'user' ? 't.camera.toBack' : 't.camera.toFront')}
            </button>
          )}
        </div>
      )}
      <TestFooter onDone={onDone} passReady={stream !== null} />
    </div>
  );
}

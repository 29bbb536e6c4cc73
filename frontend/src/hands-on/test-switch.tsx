import type { ReactNode } from 'react';
import { ButtonsTest } from './buttons-test';
import { CameraTest } from './camera-test';
import { DisplayTest } from './display-test';
import { KeyboardTest } from './keyboard-test';
import { MicTest } from './mic-test';
import { PartsTest } from './parts-test';
import { PointerTest } from './pointer-test';
import { SpeakerTest } from './speaker-test';
import type { StopAction, TestProps } from './test-ids';
import { TouchTest } from './touch-test';
import { VibrateTest } from './vibrate-test';

interface TestSwitchProps extends TestProps {
  id: string;
  mac: boolean;
  /** Leaves the test without an answer, and the words for it: the keyboard test offers it by keys. */
  stop?: StopAction;
}

/** The test component for a test id; keyed by the id, so each test starts from nothing. */
export function TestSwitch({ id, mac, onDone, stop }: TestSwitchProps): ReactNode {
  switch (id) {
    case 'display': return <DisplayTest key={id} onDone={onDone} />;
    case 'keyboard': return <KeyboardTest key={id} onDone={onDone} mac={mac} stop={stop} />;
    case 'pointer': return <PointerTest key={id} onDone={onDone} />;
    case 'speaker': return <SpeakerTest key={id} onDone={onDone} />;
    case 'mic': return <MicTest key={id} onDone={onDone} />;
    case 'camera': return <CameraTest key={id} onDone={onDone} />;
    case 'touch': return <TouchTest key={id} onDone={onDone} />;
    case 'vibrate': return <VibrateTest key={id} onDone={onDone} />;
    case 'buttons': return <ButtonsTest key={id} onDone={onDone} />;
    case 'parts': return <PartsTest key={id} onDone={onDone} />;
    default: return null;
  }
}

import { describe, expect, it } from 'vitest';
import type { DeviceInfo, HardwareDetails } from '../../../src/bridge/records';
import { CheckIntro } from '../../../src/pages/check/check-intro';
import { FALLBACK_DETAILS } from '../../../src/pages/check/flow-readings';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const device = { platform: 'windows', model: 'Acme' } as DeviceInfo;
const noCamera: HardwareDetails = { ...FALLBACK_DETAILS, has_camera: false };
const noAudio: HardwareDetails = { ...FALLBACK_DETAILS, has_speaker: false, has_mic: false, has_camera: false };

describe('check intro', () => {
  it.each([
    { name: 'a full inventory', details: FALLBACK_DETAILS, line: '6 hands-on tests: screen, keyboard, pointer, speakers, mic, camera', minutes: 6 },
    { name: 'no inventory yet', details: null, line: '6 hands-on tests: screen, keyboard, pointer, speakers, mic, camera', minutes: 6 },
    { name: 'no camera', details: noCamera, line: '5 hands-on tests: Display · Keyboard · Trackpad, mouse · Speakers · Microphone', minutes: 6 },
    { name: 'no camera, speaker or mic', details: noAudio, line: '3 hands-on tests: Display · Keyboard · Trackpad, mouse', minutes: 4 },
  ])('counts the tests the check runs: $name', ({ details, line, minutes }) => {
    root.render(<CheckIntro device={device} details={details} mac={false} mobile={false} start={() => undefined} last={null} open={() => undefined} />);
    const text = root.host().textContent ?? '';
    expect(text).toContain(line);
    expect(text).toContain(`About ${minutes} min`);
    expect(text).toContain(`Start (~${minutes} min)`);
  });
});

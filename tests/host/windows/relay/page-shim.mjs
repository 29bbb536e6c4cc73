// What WebView2 puts in each document before its scripts: window.chrome.webview,
// here talking to the driver through its bindings. A page's camera or
// microphone request asks the window first, as WebView2's PermissionRequested does.
export const PAGE_SHIM = `(() => {
  if (window.chrome && window.chrome.webview) return;
  const target = new EventTarget();
  const webview = {
    postMessage(message) {
      const isString = typeof message === 'string';
      const text = isString ? message : JSON.stringify(message);
      if (text === undefined) throw new TypeError('postMessage: the message cannot be sent as JSON');
      window.__tarnelRelayPost(isString ? 'string' : 'json', text);
    },
    addEventListener: target.addEventListener.bind(target),
    removeEventListener: target.removeEventListener.bind(target),
  };
  Object.defineProperty(window, '__tarnelRelayDeliver', {
    value: (kind, text) => target.dispatchEvent(new MessageEvent('message', { data: kind === 'json' ? JSON.parse(text) : text })),
  });
  window.chrome = window.chrome || {};
  window.chrome.webview = webview;
  const media = navigator.mediaDevices;
  if (!media || !media.getUserMedia) return;
  const getUserMedia = media.getUserMedia.bind(media);
  media.getUserMedia = async (constraints) => {
    const kinds = [];
    if (constraints && constraints.video) kinds.push('camera');
    if (constraints && constraints.audio) kinds.push('microphone');
    await window.__tarnelRelayPermission(kinds);
    return getUserMedia(constraints);
  };
})();`;

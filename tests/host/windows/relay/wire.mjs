// The stand-in loader's frames: a JSON header and a run of bytes, each a
// 4-byte big-endian length and its bytes.
export function encodeFrame(head, bytes = Buffer.alloc(0)) {
  const text = Buffer.from(JSON.stringify(head), 'utf8');
  const out = Buffer.alloc(8 + text.length + bytes.length);
  out.writeUInt32BE(text.length, 0);
  text.copy(out, 4);
  out.writeUInt32BE(bytes.length, 4 + text.length);
  Buffer.from(bytes).copy(out, 8 + text.length);
  return out;
}

/** Calls `onFrame(head, bytes)` for each whole frame the socket brings. */
export function readFrames(socket, onFrame) {
  let pending = Buffer.alloc(0);
  socket.on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    while (pending.length >= 4) {
      const headLength = pending.readUInt32BE(0);
      if (pending.length < 8 + headLength) return;
      const bytesLength = pending.readUInt32BE(4 + headLength);
      const end = 8 + headLength + bytesLength;
      if (pending.length < end) return;
      const head = JSON.parse(pending.subarray(4, 4 + headLength).toString('utf8'));
      const bytes = pending.subarray(8 + headLength, end);
      pending = pending.subarray(end);
      onFrame(head, bytes);
    }
  });
}

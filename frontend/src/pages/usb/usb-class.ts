/** Dictionary key of the drive class that a read speed in MB/s points to. */
export function usbClass(readMbs: number): string {
  if (readMbs < 40) return 'usb.t.usb2';
  if (readMbs < 200) return 'usb.t.usb3';
  if (readMbs < 600) return 'usb.t.ssdSata';
  return 'usb.t.nvme';
}

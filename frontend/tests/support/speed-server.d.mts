export interface SpeedServerOptions {
  rate?: number;
  delays?: number[];
  failPing?: boolean;
  cap?: number;
  clamp?: number;
}

export interface SpeedServer {
  url: string;
  requests: { bytes: number; r: string | null }[];
  close(): Promise<void>;
}

export function startSpeedServer(options?: SpeedServerOptions): Promise<SpeedServer>;

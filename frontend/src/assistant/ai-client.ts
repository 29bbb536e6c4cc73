import { currentLang, translate } from '../i18n/translate';
import type { Report } from '../report/report';
import { jsonBody, servicePost } from '../service/service-fetch';
import { aiSummary, type AiSummary } from './ai-summary';
import { getInstallId } from './install-id';

export interface CompareItem {
  claim: string;
  measured: string;
  note?: string;
  verdict: 'match' | 'mismatch' | 'unverifiable' | string;
}

export interface CompareResult {
  summary: string;
  items: CompareItem[];
}

export interface AiReply {
  result: string | CompareResult;
}

export interface ChatTurn {
  role: 'user' | 'assistant';
  text: string;
}

export interface JpegImage {
  data: string;
  type: 'image/jpeg';
}

type AiCall =
  | { mode: 'compare'; report: AiSummary; ad: string; image?: string; imageType?: string }
  | { mode: 'ask'; report: AiSummary; question: string; history: ChatTurn[] };

export class AssistantError extends Error {
  constructor(
    readonly code: string,
    readonly limit?: number,
  ) {
    super(code);
  }
}

export async function callAssistant(call: AiCall): Promise<AiReply> {
  const response = await servicePost('/api/ai', { ...call, installId: getInstallId(), lang: currentLang() });
  if (!response) throw new AssistantError('net');
  const raw = await jsonBody(response);
  const body = (raw && typeof raw === 'object' ? raw : {}) as Record<string, unknown>;
  if (response.status < 200 || response.status > 299) {
    const code = typeof body.error === 'string' && body.error !== '' ? body.error : 'server';
    throw new AssistantError(code, typeof body.limit === 'number' ? body.limit : undefined);
  }
  return body as unknown as AiReply;
}

export function compareListing(report: Report, ad: string, image: JpegImage | null): Promise<AiReply> {
  const picture = image ? { image: image.data, imageType: image.type } : {};
  return callAssistant({ mode: 'compare', report: aiSummary(report), ad: ad.trim(), ...picture });
}

export function askAbout(report: Report, question: string, history: ChatTurn[]): Promise<AiReply> {
  return callAssistant({ mode: 'ask', report: aiSummary(report), question: question.trim(), history });
}

export function aiErrorText(error: unknown): string {
  if (!(error instanceof AssistantError)) return translate('ai.err.server');
  switch (error.code) {
    case 'quota':
      return translate('ai.err.quota', { limit: error.limit ?? 3 });
    case 'net':
      return translate('share.errNet');
    case 'not_ready':
      return translate('ai.err.notReady');
    case 'image_too_large':
      return translate('ai.err.image');
    default:
      return translate('ai.err.server');
  }
}

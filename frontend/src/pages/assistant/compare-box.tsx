import { useState } from 'react';
import { compareListing, type CompareResult, type JpegImage } from '../../assistant/ai-client';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { BoxErrorLine, BusyLabel, type BoxError, toBoxError } from './box-parts';
import { CompareResultCard } from './compare-result';
import { ListingImage } from './listing-image';

export function CompareBox({ report }: { report: Report }) {
  const [text, setText] = useState('');
  const [image, setImage] = useState<JpegImage | null>(null);
  const [busy, setBusy] = useState(false);
  const [result, setResult] = useState<CompareResult | null>(null);
  const [error, setError] = useState<BoxError | null>(null);
  const run = async () => {
    setBusy(true);
    setError(null);
    try {
      const reply = await compareListing(report, text, image);
      setResult(reply.result as CompareResult);
    } catch (e) {
      setError(toBoxError(e));
    }
    setBusy(false);
  };
  return (
    <>
      <section className="card stack gap8" data-ai-compare="">
        <strong>{translate('ai.cmpTitle')}</strong>
        <div className="cap">{translate('ai.cmpSub')}</div>
        <textarea rows={6} value={text} placeholder={translate('ai.cmpPlaceholder')} onChange={(e) => setText(e.target.value)}
          style={{ fontSize: 14, resize: 'vertical' }} />
        <div className="row gap8" style={{ flexWrap: 'wrap' }}>
          <ListingImage image={image} setImage={setImage} />
          <span className="cap grow">{translate('ai.pasteHint')}</span>
          <button type="button" className="btn primary" disabled={busy || (text.trim() === '' && !image)} onClick={run} data-ai-run="">
            {busy ? <BusyLabel /> : translate('ai.cmpRun')}
          </button>
        </div>
        <BoxErrorLine error={error} />
      </section>
      {result && <CompareResultCard result={result} />}
    </>
  );
}

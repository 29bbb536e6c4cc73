const CHIPSETS: Readonly<Record<string, string>> = {
  SM8750: 'Snapdragon 8 Elite',
  SM8650: 'Snapdragon 8 Gen 3',
  SM8550: 'Snapdragon 8 Gen 2',
  SM8475: 'Snapdragon 8+ Gen 1',
  SM8450: 'Snapdragon 8 Gen 1',
  SM8350: 'Snapdragon 888',
  SM8250: 'Snapdragon 865',
  SM8150: 'Snapdragon 855',
  SM7675: 'Snapdragon 7+ Gen 3',
  SM7550: 'Snapdragon 7 Gen 3',
  SM7475: 'Snapdragon 7+ Gen 2',
  MT6991: 'Dimensity 9400',
  MT6989: 'Dimensity 9300',
  MT6985: 'Dimensity 9200',
  MT6983: 'Dimensity 9000',
};

/** A phone's chip code as its marketing name, e.g. "qcom sm8650" as "Snapdragon 8 Gen 3 (SM8650)". */
export function chipsetName(text: string): string {
  const code = text.toUpperCase().match(/\b(?:SM|MT)\d{4}\b/)?.[0];
  const name = code ? CHIPSETS[code] : undefined;
  return name ? `${name} (${code})` : text;
}

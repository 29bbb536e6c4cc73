import { loadDictionaries } from './dictionaries';

await loadDictionaries();

import { createContext } from 'react';

/** True for every part of a stacked page after the first: page headers then draw smaller. */
export const compactContext = createContext(false);

import { use, type ComponentType, type JSX } from 'react';

export interface LazyPart<P> {
  Part: (props: P) => JSX.Element;
  /** Loads the code now; a Part shown after it resolved renders at once, with no wait. */
  preload: () => Promise<unknown>;
}

/**
 * A component whose code is loaded when first shown, or ahead of that by preload.
 * Once loaded it renders straight away (React.lazy would still suspend for a turn).
 */
export function lazyPart<P extends object>(load: () => Promise<ComponentType<P>>): LazyPart<P> {
  let loaded: ComponentType<P> | null = null;
  let pending: Promise<unknown> | null = null;
  const preload = () =>
    (pending ??= load().then(
      (component) => {
        loaded = component;
      },
      (error: unknown) => {
        // Let a later showing try again.
        pending = null;
        throw error;
      },
    ));
  function Part(props: P) {
    if (!loaded) use(preload());
    const Loaded = loaded!;
    return <Loaded {...props} />;
  }
  return { Part, preload };
}

const queued: (() => Promise<unknown>)[] = [];

const whenIdle = (run: () => void) => {
  if (typeof requestIdleCallback === 'function') requestIdleCallback(run, { timeout: 2000 });
  else setTimeout(run, 50);
};

function preloadNext() {
  const next = queued.shift();
  if (!next) return;
  next().then(
    () => whenIdle(preloadNext),
    () => whenIdle(preloadNext),
  );
}

/** Loads the parts one after another in idle time, so opening one later shows it at once. */
export function preloadWhenIdle(parts: readonly LazyPart<never>[]) {
  queued.push(...parts.map((p) => p.preload));
  whenIdle(preloadNext);
}

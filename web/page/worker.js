// The page's worker: loads one build of the module, then does what each
// message asks, one at a time, while the page goes on answering. A census
// posts its progress as it goes; the page stops one by ending the worker.
'use strict';

let ready = null;

function load(build) {
  importScripts(`favoris-${build}.js`);
  // A threaded build's own workers load the same script again.
  return self.favoris({ mainScriptUrlOrBlob: `favoris-${build}.js` });
}

self.onmessage = async (event) => {
  const ask = event.data;
  if (ask.kind === 'load') {
    ready = load(ask.build);
    const module = await ready;
    self.postMessage({ kind: 'ready', about: module.about() });
    return;
  }
  const module = await ready;
  const started = performance.now();
  let answer;
  if (ask.kind === 'census') {
    let last = 0;
    answer = module.census(ask.fields, (done, total) => {
      const now = performance.now();
      if (now - last < 100) return;
      last = now;
      self.postMessage({ kind: 'progress', id: ask.id, done, total,
                         seconds: (now - started) / 1000 });
    });
  } else if (ask.kind === 'seeds') {
    answer = module.seeds(ask.fields, ask.count);
  } else if (ask.kind === 'report') {
    answer = module.report(ask.fields);
  } else if (ask.kind === 'plot') {
    answer = module.plot(ask.csv, ask.favourites);
  }
  answer.kind = ask.kind;
  answer.id = ask.id;
  answer.seconds = (performance.now() - started) / 1000;
  self.postMessage(answer);
};

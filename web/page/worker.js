// The page's worker: loads one build of the module, then does what each
// message asks, one at a time, while the page goes on answering. A census
// posts its progress and its picture so far as it goes. The page stops one with threads through
// the module's stop flag, in memory it shares with the page; without
// threads, by ending this worker.
'use strict';

let ready = null;
let stopped = null;  // [0]: the id of the last census the page stopped
let flag = 0;        // the address of the module's stop flag, with threads

function load(build) {
  importScripts(`favoris-${build}.js`);
  // A threaded build's own workers load the same script again.
  return self.favoris({ mainScriptUrlOrBlob: `favoris-${build}.js` });
}

self.onmessage = async (event) => {
  const ask = event.data;
  if (ask.kind === 'load') {
    ready = load(ask.build);
    stopped = ask.stopped;
    const module = await ready;
    const memory = module.HEAP8.buffer;
    const shared = typeof SharedArrayBuffer !== 'undefined' &&
      memory instanceof SharedArrayBuffer && stopped;
    flag = shared ? module.stop_flag() : 0;
    self.postMessage({ kind: 'ready', about: module.about(),
                       memory: shared ? memory : null, flag });
    return;
  }
  const module = await ready;
  const started = performance.now();
  let answer;
  if (ask.kind === 'census') {
    // Cleared before the page's id is read: a stop after this sees its
    // flag kept, one before it sees its id.
    if (flag) Atomics.store(module.HEAP8, flag, 0);
    if (stopped && Atomics.load(stopped, 0) >= ask.id) {
      answer = { error: '', stopped: true };
    } else {
      let last = 0;
      // The census in steps, the picture of what is decided so far
      // posted after each.
      answer = module.census_by_steps(ask.fields, (done, total) => {
        const now = performance.now();
        if (now - last < 100) return;
        last = now;
        self.postMessage({ kind: 'progress', id: ask.id, done, total,
                           seconds: (now - started) / 1000 });
      }, (svg, done, total) => {
        self.postMessage({ kind: 'partial', id: ask.id, svg, done, total });
      });
    }
  } else if (ask.kind === 'seeds') {
    answer = module.seeds(ask.fields, ask.count);
  } else if (ask.kind === 'report') {
    answer = module.report(ask.fields);
  } else if (ask.kind === 'compare') {
    answer = module.compare(ask.exact);
  }
  answer.kind = ask.kind;
  answer.id = ask.id;
  answer.seconds = (performance.now() - started) / 1000;
  self.postMessage(answer);
};

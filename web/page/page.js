// The page: its controls make the census's request (form.js), a worker
// runs it (the module's build with threads where the page is cross-origin
// isolated), and the answer is drawn and offered for download.
'use strict';

// The module build for this browser, unless the address names one, and
// why a build asked for cannot run here.
function chooseBuild(asked) {
  // The smallest module with a SIMD instruction (i8x16.splat, v128.any).
  const simd = WebAssembly.validate(new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10,
    1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
  const best = !simd ? 'plain' : self.crossOriginIsolated ? 'threads' : 'simd';
  if (asked === 'threads' && !self.crossOriginIsolated) {
    return { build: best, why: 'The threads build needs a cross-origin isolated page, which this host does not give: the ' + best + ' build runs instead.' };
  }
  if ((asked === 'threads' || asked === 'simd') && !simd) {
    return { build: 'plain', why: 'This browser has no WebAssembly SIMD: the plain build runs instead.' };
  }
  if (['simd', 'threads', 'plain'].includes(asked)) return { build: asked, why: '' };
  return { build: best, why: '' };
}

const query = new URLSearchParams(location.search);
let { build, why } = chooseBuild(query.get('build'));
let worker = null;
let about = null;
let asked = 0;              // the id of the last request sent
const waiting = new Map();  // id -> what to do with its answer
let running = null;         // the census under way, if any
// With threads, the census is stopped through memory that the page shares
// with its worker: stopped[0] is the id of the last census stopped, and
// flag the byte of the module's that its threads read.
let stopped = null;
let flag = null;

function startWorker() {
  worker = new Worker('worker.js');
  const loaded = new Promise((resolve) => {
    worker.onmessage = (event) => {
      const answer = event.data;
      if (answer.kind === 'ready') {
        flag = answer.flag ? new Int8Array(answer.memory, answer.flag, 1) : null;
        return resolve(answer.about);
      }
      if (answer.kind === 'progress') return showProgress(answer);
      if (answer.kind === 'partial') return showSoFar(answer);
      const then = waiting.get(answer.id);
      waiting.delete(answer.id);
      if (then) then(answer);
    };
  });
  stopped = self.crossOriginIsolated ? new Int32Array(new SharedArrayBuffer(4)) : null;
  worker.postMessage({ kind: 'load', build, stopped });
  return loaded;
}

// Sends a request to the worker; resolves with its answer.
function ask(kind, message) {
  const id = ++asked;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    worker.postMessage(Object.assign({ kind, id }, message));
  });
}

const SWITCH_NAMES = () => about.switches.map((s) => s.name);
const ALL_CENSUS = () => [...SWITCH_NAMES(), ...CENSUS_FIELDS];

function showProgress(p) {
  if (!running || p.id !== running.id) return;
  $('progress').value = p.done / p.total;
  const rate = p.seconds > 0 ? Math.round(p.done / p.seconds) : 0;
  $('rate').textContent = `${groupe(p.done)} of ${groupe(p.total)} populations, ${groupe(rate)} a second`;
}

// The picture of what is decided so far, while the census runs.
function showSoFar(p) {
  if (!running || p.id !== running.id || !p.svg) return;
  draw('picture', p.svg);
  $('asked-caption').textContent = `So far: ${groupe(p.done)} of ${groupe(p.total)} populations decided.`;
  document.body.dataset.partial = String(Number(document.body.dataset.partial || 0) + 1);
}

function offer(id, text, type) {
  const a = $(id);
  if (a.href) URL.revokeObjectURL(a.href);
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.hidden = false;
}

function withdraw(id) {
  const a = $(id);
  if (a.href) URL.revokeObjectURL(a.href);
  a.removeAttribute('href');
  a.hidden = true;
}

// The SVG text into a container, its ids prefixed by the container's, so
// that two pictures on one page never share one.
function draw(place, svg) {
  $(place).innerHTML = svg.replace(/^<\?xml[^>]*>\s*/, '')
    .replace(/ id="([^"]+)"/g, ` id="${place}-$1"`);
}

function atTheDefaults(f) {
  return about.switches.every((s) => !(s.name in f)) && !('measure' in f) &&
    !('seeds' in f) && 'sample' in f && /^[0-9,.]+$|^all$/.test(f.favourites);
}

// At the defaults, the sample drawn over the exact census of every
// population that the page ships; else the census's own picture.
let exactCsv = null;
async function picture(f, answer) {
  if (atTheDefaults(f) && answer.svg) {
    if (exactCsv === null) exactCsv = await (await fetch('census-all.csv')).text();
    const both = await ask('compare', { exact: exactCsv });
    if (!both.error) return { svg: both.svg, exact: true };
  }
  return { svg: answer.svg, exact: false };
}

// The census's results taken off the page: after a bad request, none of
// the last good one's stay to be taken for its answer.
function clearResults() {
  $('picture').replaceChildren();
  $('asked-caption').textContent = '';
  withdraw('csv');
  withdraw('svg');
  $('counts').hidden = true;
  $('counts').querySelector('tbody').replaceChildren();
  $('seeds-found').replaceChildren();
  $('progress').value = 0;
  $('rate').textContent = '';
  delete document.body.dataset.csv;
}

function finished(id, state) {
  document.body.dataset.state = state;
  document.body.dataset.done = String(id);
}

async function run() {
  if (running) stop(false);
  clearErrors(ALL_CENSUS());
  clearSummary('message');
  $('message').textContent = '';
  const f = fields();
  toAddress(query);
  const id = asked + 1;
  const bad = threadsError();
  if (bad) {
    clearResults();
    showError(bad, ALL_CENSUS(), 'message');
    asked = id;
    return finished(id, 'error');
  }
  running = { id, started: performance.now() };
  $('run').disabled = true;
  $('stop').disabled = false;
  $('progress').value = 0;
  $('rate').textContent = 'running';
  const answer = await ask('census', { fields: f });
  if (!running || running.id !== id) return;  // stopped meanwhile
  running = null;
  $('run').disabled = false;
  $('stop').disabled = true;
  if (answer.error) {
    clearResults();
    showError(answer.error, ALL_CENSUS(), 'message');
    return finished(id, 'error');
  }
  $('progress').value = 1;
  const census = answer.rows;
  const decided = answer.decided;
  $('rate').textContent = `${groupe(decided)} populations decided in ${answer.seconds.toFixed(2)} s, ${groupe(Math.round(decided / answer.seconds))} a second`;
  const shown = await picture(f, answer);
  draw('picture', shown.svg);
  $('asked-caption').textContent = (f.sample
    ? `A sample of ${groupe(Number(f.sample))} populations, with 95% intervals`
    : 'Every population of the range, exactly') +
    (shown.exact ? ', and a mark for each count\'s exact share over all 2,147,483,648 populations (the census shipped with this page).' : '.');
  offer('csv', answer.csv, 'text/csv');
  offer('svg', shown.svg, 'image/svg+xml');
  document.body.dataset.csv = answer.csv;
  showCounts(f, census);
  clickableBars(f, census);
  finished(id, 'census');
}

// Stops the census under way. With threads, its threads read the module's
// flag between pieces of work and end within a fraction of a second;
// without, the worker, which alone runs it, is ended and a new one loads.
function stop(shown = true) {
  if (!running) return;
  const id = running.id;
  running = null;
  if (flag && stopped) {
    Atomics.store(stopped, 0, id);
    Atomics.store(flag, 0, 1);
    waiting.delete(id);
  } else {
    worker.terminate();
    waiting.clear();
    ready = startWorker();
  }
  $('run').disabled = false;
  $('stop').disabled = true;
  if (shown) {
    $('rate').textContent = 'stopped';
    document.body.dataset.stopped = String(Date.now());
  }
}

// One combination of the census's rows: its model as fields.
function modelOf(row, f) {
  const m = {};
  for (const s of about.switches) if (row[s.name] !== undefined) m[s.name] = String(row[s.name]);
  for (const s of about.switches) if (!(s.name in m) && s.name in f) m[s.name] = f[s.name];
  m.favourites = String(row.favourites);
  if (f.measure) m.measure = f.measure;
  return m;
}

// The table of counts, for a census of a few sizes at one model.
function showCounts(f, census) {
  const body = $('counts').querySelector('tbody');
  body.replaceChildren();
  const combinations = new Set(census.map((r) => [r.population, r.soft, r.hard, r.accepted, r.favourites].join()));
  $('counts').hidden = combinations.size > 3;
  if (combinations.size > 3) return;
  for (const row of census) {
    const tr = document.createElement('tr');
    const share = row.share != null ? `${(100 * row.share).toFixed(4)}%` : '';
    for (const v of [row.favourites, row.count, groupe(row.populations), share]) {
      const td = document.createElement('td');
      td.textContent = v;
      tr.append(td);
    }
    const td = document.createElement('td');
    if (row.populations > 0) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = `seeds of count ${row.count}`;
      b.addEventListener('click', () => findSeeds(f, row));
      td.append(b);
    }
    tr.append(td);
    body.append(tr);
  }
}

// A bar of the picture gives its count's first seeds.
function clickableBars(f, census) {
  const bars = $('picture').querySelectorAll('#picture-bars rect');
  for (const bar of bars) {
    const title = bar.querySelector('title');
    const m = title && /^count (\d+)/.exec(title.textContent);
    if (!m) continue;
    const row = census.find((r) => r.count === Number(m[1]));
    if (!row) continue;
    bar.style.cursor = 'pointer';
    bar.addEventListener('click', () => findSeeds(f, row));
  }
}

async function findSeeds(f, row) {
  const request = modelOf(row, f);
  for (const name of ['seeds', 'sample', 'sample_seed']) if (name in f) request[name] = f[name];
  request.list = String(row.count);
  $('seeds-found').textContent = `looking for the first seeds of count ${row.count}`;
  const answer = await ask('seeds', { fields: request, count: 10 });
  const out = $('seeds-found');
  out.replaceChildren();
  if (answer.error) return out.append(answer.error);
  out.append(`The first seeds of count ${row.count} at ${row.favourites} favourites: `);
  answer.seeds.forEach((seed, i) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'seed';
    b.textContent = String(seed);
    // The seed's population in the explorer, at the row's model, which the
    // explorer keeps as its own: the census's request stays as it is.
    b.addEventListener('click', () => {
      $('report').value = seed;
      $('report_favourites').value = row.favourites;
      explorerOwn = {};
      for (const s of about.switches) {
        const v = request[s.name] ?? String(s.default);
        if (v !== ($(s.name).value.trim())) explorerOwn[s.name] = v;
      }
      showExplorerModel();
      showReport();
    });
    out.append(i ? ' ' : '', b);
  });
  if (answer.more) out.append(' …');
}

// The population explorer: one seed's report and its picture.
async function showReport() {
  const names = ['report', 'report_favourites'];
  clearErrors(names);
  clearSummary('report-message');
  showExplorerModel();
  const f = explorerFields();
  toAddress(query);
  const answer = await ask('report', { fields: f });
  if (answer.error) {
    // The explorer's size is its favourites; every other field is the
    // census's, said in the explorer's line.
    $('report-picture').replaceChildren();
    withdraw('report-text');
    withdraw('report-svg');
    showError(answer.error, names, 'report-message',
              { favourites: 'report_favourites' });
    document.body.dataset.report = `error ${f.report}`;
    return;
  }
  $('report-message').textContent = '';
  draw('report-picture', answer.svg);
  offer('report-text', answer.bytes, 'text/plain');
  offer('report-svg', answer.svg, 'image/svg+xml');
  $('report-text').download = `report-${f.report}.txt`;
  $('report-svg').download = `report-${f.report}.svg`;
  document.body.dataset.report = f.report;
}

// Where the host sends no isolation headers, the service worker adds them:
// registered once, then the page loads again under it. Resolves false when
// the page is to wait for that reload.
async function isolated() {
  if (self.crossOriginIsolated || !('serviceWorker' in navigator) ||
      !self.isSecureContext) return true;
  if (sessionStorage.getItem('isolating')) {
    sessionStorage.removeItem('isolating');
    return true;  // loaded again under it and still not isolated: go on
  }
  try {
    await navigator.serviceWorker.register('isolate.js');
    await navigator.serviceWorker.ready;
  } catch (e) {
    return true;
  }
  sessionStorage.setItem('isolating', '1');
  location.reload();
  return false;
}

let ready = null;

async function main() {
  if (!(await isolated())) return;
  ({ build, why } = chooseBuild(query.get('build')));
  ready = startWorker();
  about = await ready;
  $('build').textContent = `Version ${about.version}, the ${build} build of the module` +
    (about.threads > 1 ? `, on up to ${about.threads} threads.` : ', on one thread.') +
    (why ? ` ${why}` : '');
  $('threads').value = about.threads;
  makeSwitches(about.switches);
  fromAddress(query);
  $('request').addEventListener('submit', (e) => { e.preventDefault(); run(); });
  $('stop').addEventListener('click', () => stop());
  $('explorer-form').addEventListener('submit', (e) => { e.preventDefault(); showReport(); });
  await ready;
  run();
  showReport();
}

main();

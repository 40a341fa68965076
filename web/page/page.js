// The page: its controls make the census's request, a worker runs it (the
// module's build with threads where the page is cross-origin isolated),
// and the answer is drawn and offered for download. The request lives in
// the page's address, so that a link gives the same view.
'use strict';

const $ = (id) => document.getElementById(id);

// The module build for this browser, unless the address names one.
function chooseBuild(asked) {
  if (['simd', 'threads', 'plain'].includes(asked)) return asked;
  // The smallest module with a SIMD instruction (i8x16.splat, v128.any).
  const simd = WebAssembly.validate(new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10,
    1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
  if (!simd) return 'plain';
  return self.crossOriginIsolated ? 'threads' : 'simd';
}

const query = new URLSearchParams(location.search);
const build = chooseBuild(query.get('build'));
let worker = null;
let about = null;
let asked = 0;           // the id of the last request sent
const waiting = new Map();  // id -> what to do with its answer
let running = null;      // the census under way, if any

function startWorker() {
  worker = new Worker('worker.js');
  const loaded = new Promise((resolve) => {
    worker.onmessage = (event) => {
      const answer = event.data;
      if (answer.kind === 'ready') return resolve(answer.about);
      if (answer.kind === 'progress') return showProgress(answer);
      const then = waiting.get(answer.id);
      waiting.delete(answer.id);
      if (then) then(answer);
    };
  });
  worker.postMessage({ kind: 'load', build });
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

function say(text) {
  $('message').textContent = text;
}

// The switches' rows: a slider and a field for each, with its range and
// words from the module's table.
function makeSwitches() {
  const model = $('model');
  const first = model.querySelector('.row');
  for (const s of about.switches) {
    const row = document.createElement('div');
    row.className = 'row';
    const label = document.createElement('label');
    label.htmlFor = s.name;
    label.textContent = `${about.labels[s.name]} (${s.words}, ${s.min} to ${s.max})`;
    const slider = document.createElement('input');
    Object.assign(slider, { type: 'range', id: `${s.name}-slider`, min: s.min,
                            max: s.max, value: s.default });
    slider.setAttribute('aria-label', `${s.name}, ${s.words}`);
    const field = document.createElement('input');
    Object.assign(field, { type: 'text', id: s.name, name: s.name,
                           value: s.default, spellcheck: false });
    field.inputMode = 'numeric';
    field.dataset.default = s.default;
    slider.addEventListener('input', () => { field.value = slider.value; });
    slider.addEventListener('change', () => run());
    field.addEventListener('input', () => {
      if (/^\d+$/.test(field.value)) slider.value = field.value;
    });
    row.append(label, slider, field);
    model.insertBefore(row, first);
  }
}

// Each control's name as the module's table of fields has it, the words
// that its messages use: the page's own text holds them until it loads.
function nameControls() {
  for (const [name, label] of Object.entries(about.labels)) {
    const span = document.querySelector(`label[for="${name}"] .name`);
    if (span) span.textContent = label;
  }
}

// The request the controls make: the fields that differ from the page's
// defaults, as text in the command line's form.
function fields() {
  const f = {};
  for (const s of about.switches) {
    const v = $(s.name).value.trim();
    if (v !== String(s.default)) f[s.name] = v;
  }
  f.favourites = $('favourites').value.trim();
  if ($('measure').value !== 'printed') f.measure = $('measure').value;
  // Every seed of the range is said by a range without a sample.
  if ($('seeds').value.trim() !== '0..2147483647' || $('whole').checked) {
    f.seeds = $('seeds').value.trim();
  }
  if (!$('whole').checked) {
    f.sample = $('sample').value.trim();
    if ($('sample_seed').value.trim() !== '1') f.sample_seed = $('sample_seed').value.trim();
  }
  if (Number($('threads').value) < about.threads) f.threads = $('threads').value;
  return f;
}

// The address's request into the controls.
function fromAddress() {
  for (const s of about.switches) {
    if (query.has(s.name)) $(s.name).value = query.get(s.name);
    if (/^\d+$/.test($(s.name).value)) $(`${s.name}-slider`).value = $(s.name).value;
  }
  for (const name of ['favourites', 'measure', 'seeds', 'sample_seed']) {
    if (query.has(name)) $(name).value = query.get(name);
  }
  $('whole').checked = query.has('seeds') && !query.has('sample');
  if (query.has('sample')) $('sample').value = query.get('sample');
  if (query.has('threads')) $('threads').value = query.get('threads');
  $('threads-shown').value = $('threads').value;
  if (query.has('report')) $('report').value = query.get('report');
}

function toAddress(f) {
  const q = new URLSearchParams(f);
  if (query.has('build')) q.set('build', query.get('build'));
  q.set('report', $('report').value);
  history.replaceState(null, '', `?${q}`);
}

function showProgress(p) {
  if (!running || p.id !== running.id) return;
  $('progress').value = p.done / p.total;
  const rate = p.seconds > 0 ? Math.round(p.done / p.seconds) : 0;
  $('rate').textContent = `${p.done.toLocaleString('en')} of ${p.total.toLocaleString('en')} populations, ${rate.toLocaleString('en')} a second`;
}

function offer(id, text, type) {
  const a = $(id);
  if (a.href) URL.revokeObjectURL(a.href);
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.hidden = false;
}

// The SVG text into a container, as a picture that the page can reach into.
function draw(id, svg) {
  $(id).innerHTML = svg.replace(/^<\?xml[^>]*>\s*/, '');
}

function atTheDefaults(f) {
  return about.switches.every((s) => !(s.name in f)) && !('measure' in f) &&
    !('seeds' in f) && /^[0-9,.]+$|^all$/.test(f.favourites);
}

// At the defaults, every population's exact census, at the sizes asked.
let exactCsv = null;
async function showExact(f, sizes) {
  if (!atTheDefaults(f) || sizes.size === 0) {
    $('exact').hidden = true;
    return;
  }
  if (exactCsv === null) exactCsv = await (await fetch('census-all.csv')).text();
  const answer = await ask('plot', { csv: exactCsv, favourites: [...sizes] });
  if (answer.error) return;
  draw('exact-picture', answer.svg);
  $('exact').hidden = false;
}

async function run() {
  if (running) stop(false);
  const f = fields();
  toAddress(f);
  say('');
  const id = asked + 1;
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
    say(answer.error);
    $('rate').textContent = '';
    return;
  }
  $('progress').value = 1;
  const census = answer.rows;
  const populations = census.reduce((n, r) => n + r.populations, 0) /
    new Set(census.map((r) => [r.population, r.soft, r.hard, r.accepted, r.favourites].join())).size;
  $('rate').textContent = `${populations.toLocaleString('en')} populations in ${answer.seconds.toFixed(2)} s, ${Math.round(populations / answer.seconds).toLocaleString('en')} a second`;
  draw('picture', answer.svg);
  $('asked-caption').textContent = f.sample ? `A sample of ${Number(f.sample).toLocaleString('en')} populations, with 95% intervals` : 'Every population of the range, exactly';
  offer('csv', answer.csv, 'text/csv');
  offer('svg', answer.svg, 'image/svg+xml');
  document.body.dataset.csv = answer.csv;
  showCounts(f, census);
  clickableBars(f, census);
  await showExact(f, new Set(census.map((r) => r.favourites)));
  document.body.dataset.done = String(id);
}

// Stops the census under way: its worker ends at once, and a new one loads.
function stop(shown = true) {
  if (!running) return;
  running = null;
  worker.terminate();
  waiting.clear();
  ready = startWorker();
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
    for (const v of [row.favourites, row.count, row.populations.toLocaleString('en'), share]) {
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
  const bars = $('picture').querySelectorAll('#bars rect');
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
  if (answer.error) return say(answer.error);
  out.append(`The first seeds of count ${row.count} at ${row.favourites} favourites: `);
  answer.seeds.forEach((seed, i) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'seed';
    b.textContent = String(seed);
    b.addEventListener('click', () => {
      $('report').value = seed;
      for (const s of about.switches) $(s.name).value = request[s.name] ?? s.default;
      $('favourites').value = row.favourites;
      showReport();
    });
    out.append(i ? ' ' : '', b);
  });
  if (answer.more) out.append(' …');
}

// The population explorer: one seed's report and its picture.
async function showReport() {
  const f = fields();
  delete f.sample; delete f.sample_seed; delete f.seeds; delete f.threads; delete f.measure;
  f.report = $('report').value.trim();
  toAddress(fields());
  const answer = await ask('report', { fields: f });
  if (answer.error) return say(answer.error);
  say('');
  draw('report-picture', answer.svg);
  offer('report-text', answer.bytes, 'text/plain');
  offer('report-svg', answer.svg, 'image/svg+xml');
  $('report-text').download = `report-${f.report}.txt`;
  $('report-svg').download = `report-${f.report}.svg`;
  document.body.dataset.report = f.report;
}

let ready = startWorker();

async function main() {
  about = await ready;
  $('build').textContent = `Version ${about.version}, the ${build} build of the module` +
    (about.threads > 1 ? `, on up to ${about.threads} threads.` : ', on one thread.');
  $('threads').max = about.threads;
  $('threads').value = about.threads;
  $('threads-row').hidden = about.threads === 1;
  $('threads').addEventListener('input', () => { $('threads-shown').value = $('threads').value; });
  makeSwitches();
  nameControls();
  fromAddress();
  $('request').addEventListener('submit', (e) => { e.preventDefault(); run(); });
  $('stop').addEventListener('click', () => stop());
  $('population').addEventListener('submit', (e) => { e.preventDefault(); showReport(); });
  await ready;
  run();
  showReport();
}

main();

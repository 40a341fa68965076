// The page's form: the request that the controls make and the address that
// holds it, both ways, and a bad value's message beside its field. The
// address is the request: the controls are read from it once, and written
// back to it on each run, so that a link gives the view on screen.
'use strict';

const $ = (id) => document.getElementById(id);

// The census's text fields beside the switches', in the address's names.
const CENSUS_FIELDS = ['favourites', 'measure', 'seeds', 'sample', 'sample_seed', 'threads'];
const DEFAULTS = { favourites: '30', measure: 'printed', seeds: '0..2147483647',
                   sample: '1000000', sample_seed: '1' };

// 2147483648 as "2,147,483,648", as the programs write it: without the
// browser's locale, whose first use takes a long while.
function groupe(n) {
  return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

// A value in a few words: a long one cut, saying how long it was.
function fewWords(text, most = 40) {
  return text.length <= most ? text
    : `${text.slice(0, most - 10)}… (${groupe(text.length)} characters)`;
}

// The switches' rows: a slider and a field for each, with its range and
// words from the module's table.
function makeSwitches(switches) {
  const place = $('switches');
  for (const s of switches) {
    const row = document.createElement('div');
    row.className = 'row';
    const label = document.createElement('label');
    label.htmlFor = s.name;
    label.textContent = about.labels[s.name];
    const field = document.createElement('input');
    Object.assign(field, { type: 'text', id: s.name, name: s.name,
                           value: s.default, spellcheck: false });
    field.inputMode = 'numeric';
    field.setAttribute('aria-describedby', `${s.name}-help ${s.name}-error`);
    const slider = document.createElement('input');
    Object.assign(slider, { type: 'range', id: `${s.name}-slider`, min: s.min,
                            max: s.max, value: s.default });
    slider.setAttribute('aria-label', `${s.name}, ${s.words}`);
    const help = document.createElement('p');
    Object.assign(help, { className: 'help', id: `${s.name}-help`,
                          textContent: `${s.words[0].toUpperCase()}${s.words.slice(1)}: ${s.min} to ${s.max}, or A..B to sweep.` });
    const error = document.createElement('p');
    Object.assign(error, { className: 'error', id: `${s.name}-error` });
    slider.addEventListener('input', () => { field.value = slider.value; });
    slider.addEventListener('change', () => run());
    field.addEventListener('input', () => {
      if (/^\d+$/.test(field.value)) slider.value = field.value;
    });
    row.append(label, field, slider, help, error);
    place.append(row);
  }
}

// The census's request that the controls make: the fields that differ
// from the page's defaults, as text in the command line's form.
function fields() {
  const f = {};
  for (const s of about.switches) {
    const v = $(s.name).value.trim();
    if (v !== String(s.default)) f[s.name] = v;
  }
  f.favourites = $('favourites').value.trim();
  if ($('measure').value !== 'printed') f.measure = $('measure').value;
  // Every seed of the range is said by a range without a sample.
  if ($('seeds').value.trim() !== DEFAULTS.seeds || $('whole').checked) {
    f.seeds = $('seeds').value.trim();
  }
  if (!$('whole').checked) {
    f.sample = $('sample').value.trim();
    if ($('sample_seed').value.trim() !== DEFAULTS.sample_seed) f.sample_seed = $('sample_seed').value.trim();
  }
  const threads = $('threads').value.trim();
  if (threads !== String(about.threads)) f.threads = threads;
  return f;
}

// The population explorer's request: its seed and size, and each switch
// the census's value unless the explorer was given its own (report_soft);
// where the census sweeps a switch, the first of its values, said beside
// the seed.
let explorerOwn = {};
function explorerValue(s) {
  if (s.name in explorerOwn) return explorerOwn[s.name];
  const census = $(s.name).value.trim();
  const first = /^(\d+)(\.\.|,)\d/.exec(census);
  return first ? first[1] : census;
}

function explorerFields() {
  const f = {};
  for (const s of about.switches) {
    const v = explorerValue(s);
    if (v !== String(s.default)) f[s.name] = v;
  }
  f.favourites = $('report_favourites').value.trim();
  f.report = $('report').value.trim();
  return f;
}

// The address's request into the controls, as given: a bad value stays,
// to be refused with its message, not changed.
function fromAddress(query) {
  for (const s of about.switches) {
    if (query.has(s.name)) $(s.name).value = query.get(s.name);
    if (/^\d+$/.test($(s.name).value)) $(`${s.name}-slider`).value = $(s.name).value;
    if (query.has(`report_${s.name}`)) explorerOwn[s.name] = query.get(`report_${s.name}`);
  }
  for (const name of ['favourites', 'measure', 'seeds', 'sample_seed', 'threads',
                      'report', 'report_favourites']) {
    if (query.has(name)) $(name).value = query.get(name);
  }
  $('whole').checked = query.has('seeds') && !query.has('sample');
  if (query.has('sample')) $('sample').value = query.get('sample');
  showExplorerModel();
}

function showExplorerModel() {
  const own = about.switches.filter((s) => explorerValue(s) !== $(s.name).value.trim())
    .map((s) => `${s.name} ${fewWords(explorerValue(s))}`);
  $('report-model').textContent = own.length ? `, at ${own.join(', ')}` : '';
}

// The address of what is on screen: the census's fields, the explorer's,
// and the build if the address named one.
function toAddress(query) {
  const q = new URLSearchParams(fields());
  for (const name of ['build']) if (query.has(name)) q.set(name, query.get(name));
  q.set('report', $('report').value.trim());
  q.set('report_favourites', $('report_favourites').value.trim());
  for (const [k, v] of Object.entries(explorerOwn)) q.set(`report_${k}`, v);
  history.replaceState(null, '', `?${q}`);
}

// The field that a message names by its label on the page ("sample seed:
// expected ...", "sample seed requires sample"), the longest label first
// so that "sample seed" is not taken for "sample"; through alias where a
// field of the census stands for one of the explorer's; among names.
function fieldOf(message, names, alias = {}) {
  const labels = Object.entries(about.labels)
    .sort((a, b) => b[1].length - a[1].length);
  for (const [name, label] of labels) {
    if (!message.startsWith(`${label}:`) && !message.startsWith(`${label} `)) continue;
    const field = alias[name] ?? name;
    return names.includes(field) ? field : null;
  }
  return null;
}

// Clears the marks of a bad value from fields.
function clearErrors(names) {
  for (const name of names) {
    const field = $(name);
    if (!field) continue;
    field.removeAttribute('aria-invalid');
    if ($(`${name}-error`)) $(`${name}-error`).textContent = '';
  }
}

// A message beside its field, the field marked, and the summary at the top
// linking to it; a message of no field in the line given.
function showError(message, names, line, alias = {}) {
  // The module quotes a long value in a few words itself.
  const text = message;
  const name = fieldOf(message, names, alias);
  const target = name && $(`${name}-error`) ? name : null;
  if (target) {
    $(target).setAttribute('aria-invalid', 'true');
    $(`${target}-error`).textContent = text;
  }
  $(line).textContent = text;
  const item = document.createElement('li');
  if (target) {
    const a = document.createElement('a');
    a.href = `#${target}`;
    a.textContent = text;
    item.append(a);
  } else {
    item.textContent = text;
  }
  item.dataset.line = line;
  clearSummary(line);
  $('summary-list').append(item);
  $('summary').hidden = false;
}

// The summary without the message of line's request.
function clearSummary(line) {
  for (const item of $('summary-list').querySelectorAll(`li[data-line="${line}"]`)) item.remove();
  $('summary').hidden = $('summary-list').children.length === 0;
}

// The threads asked, refused unless a whole number the build can start.
function threadsError() {
  const t = $('threads').value.trim();
  if (/^\d+$/.test(t) && Number(t) >= 1 && Number(t) <= about.threads) return '';
  return `${about.labels.threads}: expected 1 to ${about.threads} (this browser's processors), got "${fewWords(t)}"`;
}

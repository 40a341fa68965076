// Runs one request through a build of the page's module under node and
// writes its answer as JSON to OUT:
//   node --no-experimental-fetch module.js PAGE_FOLDER BUILD KIND JSON OUT
// KIND "batch" takes a file of [[kind, fields], ...] in place of JSON, and
// writes their answers in order: one load of the module for many requests.
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [folder, build, kind, request, out] = process.argv.slice(2);
  const favoris = require(path.resolve(folder, `favoris-${build}.js`));
  const module = await favoris();
  const one = (what, fields) => {
    if (what === 'census') return module.census(fields, () => {});
    if (what === 'census_by_steps') {
      let pictures = 0;
      const answer = module.census_by_steps(fields, () => {}, () => { pictures++; });
      answer.pictures = pictures;
      return answer;
    }
    if (what === 'seeds') return module.seeds(fields, 20);
    if (what === 'report') {
      const answer = module.report(fields);
      if (answer.bytes) answer.bytes = Buffer.from(answer.bytes).toString('latin1');
      return answer;
    }
    if (what === 'about') return module.about();
    return undefined;
  };
  const answer = kind === 'batch'
    ? JSON.parse(fs.readFileSync(request, 'utf8')).map(([k, f]) => one(k, f))
    : one(kind, JSON.parse(request));
  // Written whole before the exit, which a threaded build's workers need.
  fs.writeFileSync(out, JSON.stringify(answer));
  process.exit(0);
}

main().catch((e) => {
  process.stderr.write(`${e.stack || e}\n`);
  process.exit(1);
});

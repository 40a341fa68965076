// Runs one request through a build of the page's module under node and
// writes its answer as JSON to OUT:
//   node --no-experimental-fetch module.js PAGE_FOLDER BUILD KIND JSON OUT
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [folder, build, kind, request, out] = process.argv.slice(2);
  const favoris = require(path.resolve(folder, `favoris-${build}.js`));
  const module = await favoris();
  const fields = JSON.parse(request);
  let answer;
  if (kind === 'census') answer = module.census(fields, () => {});
  else if (kind === 'census_by_steps') {
    let pictures = 0;
    answer = module.census_by_steps(fields, () => {}, () => { pictures++; });
    answer.pictures = pictures;
  }
  else if (kind === 'seeds') answer = module.seeds(fields, 20);
  else if (kind === 'report') {
    answer = module.report(fields);
    if (answer.bytes) answer.bytes = Buffer.from(answer.bytes).toString('latin1');
  }
  else if (kind === 'about') answer = module.about();
  // Written whole before the exit, which a threaded build's workers need.
  fs.writeFileSync(out, JSON.stringify(answer));
  process.exit(0);
}

main().catch((e) => {
  process.stderr.write(`${e.stack || e}\n`);
  process.exit(1);
});

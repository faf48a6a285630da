// Bad arguments and bad input files get the same one-line error and the same exit status
// under Node as natively, the files of a run in the window too, which are checked before the
// window that Node has not; and the help and version are the same text.
//   node bad-input.js QUARKFRONT.JS NATIVE-QUARKFRONT
'use strict';
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [program, native] = process.argv.slice(2);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quarkfront-web-bad-'));
function file(name, text) {
  const p = path.join(folder, name);
  fs.writeFileSync(p, text);
  return p;
}
const scripts = {
  name: file('unknown-key.txt', '1 key Bogus down\n'),
  backwards: file('backwards.txt', '5 key Escape down\n3 key Escape up\n'),
  garbage: file('garbage.txt', '# fine\n12 jump 3\n'),
  past: file('past-end.txt', '# end 10\n20 key H down\n'),
  // A record whose checkpoint the game never reaches: the replay drifts at tick 5.
  drift: file('drift.txt', '# hash 5 0123456789abcdef\n# end 8\n'),
  // A picture taken for a record.
  binary: file('picture.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0x4a, 0xff])),
  good: file('good.txt', '3 key H down\n# end 10\n'),
};
const missing = path.join(folder, 'missing.txt');
const cases = [
  {args: ['--bogus'], status: 2},
  {args: ['--scale', '11'], status: 2},
  {args: ['--headless'], status: 2},
  {args: ['--headless', '--ticks', 'many'], status: 2},
  {args: ['--headless', '--ticks', '5', '--ticks', '6'], status: 2},
  {args: ['--headless', '--input', scripts.name], status: 2},
  {args: ['--headless', '--input', scripts.backwards], status: 2},
  {args: ['--headless', '--input', scripts.garbage], status: 2},
  {args: ['--headless', '--input', scripts.past], status: 2},
  {args: ['--headless', '--input', path.join(folder, 'missing.txt')], status: 2},
  {args: ['--headless', '--input', folder], status: 2},
  {args: ['--headless', '--ticks', '3', '--dump', path.join(folder, 'no', 'such', 'folder.json')], status: 1},
  {args: ['--headless', '--input', scripts.drift], status: 3},
  {args: ['--report', scripts.name, '--out', path.join(folder, 'report.png')], status: 2},
  {args: ['--report', scripts.drift, '--out', path.join(folder, 'report.png')], status: 3},
  {args: ['--report', scripts.drift], status: 2},
  {args: ['--headless', '--input', scripts.binary], status: 2},
  // The files of a run in the window are checked before the window opens, under Node too.
  {args: ['--replay', missing], status: 2},
  {args: ['--replay', scripts.garbage], status: 2},
  {args: ['--replay', scripts.binary], status: 2},
  {args: ['--resume', folder], status: 2},
  {args: ['--record', path.join(folder, 'no', 'such', 'folder.txt')], status: 1},
  {args: ['--replay', scripts.good, '--record', scripts.good], status: 2},
];

function run(binary, args) {
  const command = binary.endsWith('.js') ? ['node', [binary, ...args]] : [binary, args];
  return spawnSync(command[0], command[1], {encoding: 'utf8'});
}

for (const c of cases) {
  const there = run(native, c.args), here = run(program, c.args);
  const what = c.args.join(' ');
  assert.strictEqual(there.status, c.status, `natively: ${what}: ${there.stderr}`);
  assert.strictEqual(here.status, c.status, `under Node: ${what}: ${here.stderr}`);
  assert.match(here.stderr, /^[^\n]+\n$/, `one line under Node: ${what}`);
  assert.strictEqual(here.stderr, there.stderr, `the same error: ${what}`);
  console.log(`${c.status} ${here.stderr.trim()}`);
}
// Files that are fine, and then Node has no window: the record made for the game is not left.
// A resume plays its record in the window, so a drift is found only once the window is open.
{
  const record = path.join(folder, 'new-record.txt');
  for (const args of [['--replay', scripts.good, '--record', record], ['--record', record],
                      ['--resume', scripts.drift]]) {
    const here = run(program, args);
    assert.strictEqual(here.status, 1, args.join(' '));
    assert.match(here.stderr, /^quarkfront: cannot open the window: Node has none .*\n$/);
    assert.ok(!fs.existsSync(record), `no record left by ${args.join(' ')}`);
  }
}
for (const args of [['--help'], ['--version']]) {
  const there = run(native, args), here = run(program, args);
  assert.strictEqual(here.status, 0);
  assert.strictEqual(here.stdout, there.stdout, `the same ${args[0]}`);
}
fs.rmSync(folder, {recursive: true});

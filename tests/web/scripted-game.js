// Plays one of tests/games/ under Node and checks that it ends where it ends natively: the same
// fields of the state dump, the same hash every 500 ticks, the same final hash, all read from
// the game's .expected.json.
//   node scripted-game.js QUARKFRONT.JS GAMES-FOLDER NAME
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [program, folder, name] = process.argv.slice(2);
const expected = JSON.parse(fs.readFileSync(path.join(folder, name + '.expected.json'), 'utf8'));
const dumpFile = path.join(os.tmpdir(), `quarkfront-web-${name}-${process.pid}.json`);
const out = execFileSync('node', [program, '--headless', '--input', path.join(folder, name + '.txt'),
                                  '--hash-every', '500', '--dump', dumpFile], {encoding: 'utf8'});
const dump = JSON.parse(fs.readFileSync(dumpFile, 'utf8'));
fs.unlinkSync(dumpFile);

// A field is a JSON pointer into the dump, or "#" and a pointer for the length of a list.
function field(key) {
  const count = key.startsWith('#');
  let value = dump;
  for (const part of (count ? key.slice(1) : key).split('/').slice(1))
    value = value === undefined ? undefined : value[part.replace(/~1/g, '/').replace(/~0/g, '~')];
  return count && value !== undefined ? value.length : value;
}

const hashes = {};
for (const line of out.split('\n')) {
  const m = /^tick (\d+) ([0-9a-f]{16})$/.exec(line);
  if (m)
    hashes[m[1]] = m[2];
}
// The first hash that differs tells where the game went another way.
for (const [tick, hash] of Object.entries(expected.Hashes))
  assert.strictEqual(hashes[tick], hash, `${name}: the state hash at tick ${tick}`);
for (const [key, value] of Object.entries(expected.Fields))
  assert.deepStrictEqual(field(key), value, `${name}: ${key}`);
assert.strictEqual(dump.StateHash, expected.StateHash, `${name}: the final state hash`);
console.log(`${name}: the same game as natively, to state hash ${dump.StateHash}`);

// Plays every game of tests/games/ under Node and natively with --audio: the two WAV files are
// the same, byte for byte, for the mixer works in whole numbers.
//   node sound-as-natively.js QUARKFRONT.JS NATIVE-QUARKFRONT GAMES-FOLDER
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [program, native, folder] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quarkfront-web-sound-'));
try {
  const games = fs.readdirSync(folder).filter((f) => f.endsWith('.txt')).sort();
  assert.strictEqual(games.length, 8, 'the eight scripted games');
  for (const game of games) {
    const input = path.join(folder, game);
    const fromNode = path.join(work, 'node.wav');
    const fromNative = path.join(work, 'native.wav');
    execFileSync('node', [program, '--headless', '--input', input, '--audio', fromNode]);
    execFileSync(native, ['--headless', '--input', input, '--audio', fromNative]);
    const a = fs.readFileSync(fromNode);
    const b = fs.readFileSync(fromNative);
    assert.ok(a.length > 44 && a.equals(b), `${game}: the sound under Node is the native one`);
    console.log(`${game}: ${a.length} bytes of sound, the same as natively`);
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

// Half an hour of a busy game (72,000 ticks of the benchmarks' busy player against both
// computers, played from its record, checkpoints checked) headless under Node and natively,
// side by side, reported beside the goal of at most twice the native time: a figure, not a
// check, for how busy the machine is must not decide whether a test passes. The two must end
// in the same hash, and write nothing on standard error, which is no terminal here (on one,
// both show their progress). Start-up (Node, the program's compilation, reading the record) is
// not counted: each is timed for a run of one tick as well, and that is taken off. Each is
// timed seven times, alternating, and the quickest of each counts: the run least held up by
// the machine's other work.
//   node node-speed.js QUARKFRONT.JS NATIVE-QUARKFRONT NATIVE-QUARKFRONT-BUSY-RECORD
'use strict';
const assert = require('node:assert');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [program, native, busyRecord] = process.argv.slice(2);
const Ticks = 72000, Rounds = 7, GoalTimes = 2;
const script = path.join(os.tmpdir(), `quarkfront-web-busy-${process.pid}.txt`);
execFileSync(busyRecord, [String(Ticks), script]);

function timed(binary, ticks) {
  const command = binary.endsWith('.js') ? ['node', [binary]] : [binary, []];
  const args = [...command[1], '--headless', '--input', script, '--ticks', String(ticks),
                '--hash-every', String(ticks)];
  const start = process.hrtime.bigint();
  const run = spawnSync(command[0], args, {encoding: 'utf8'});
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  assert.strictEqual(run.status, 0, `${binary}: ${run.stderr}`);
  // Standard error is no terminal here: a long run shows no progress on it.
  assert.strictEqual(run.stderr, '', `${binary} wrote to standard error`);
  return {seconds: seconds, hash: run.stdout.trim()};
}

// On a terminal, under Node as natively, the run shows how far it has got.
if (fs.existsSync('/usr/bin/script')) {
  for (const binary of [native, program]) {
    const run = [...(binary.endsWith('.js') ? ['node'] : []), binary, '--headless', '--input',
                 script, '--ticks', '3000'].map(word => `'${word}'`).join(' ');
    const shown = execFileSync('script', ['-qec', run, '/dev/null'], {encoding: 'utf8'});
    assert.match(shown, /\rquarkfront: .*: tick 256 of 3000, 8 %/, `${binary} on a terminal`);
  }
}

const best = {native: {long: Infinity, short: Infinity}, node: {long: Infinity, short: Infinity}};
const hashes = {};
for (let round = 0; round < Rounds; ++round) {
  for (const [who, binary] of [['native', native], ['node', program]]) {
    const long = timed(binary, Ticks), short = timed(binary, 1);
    best[who].long = Math.min(best[who].long, long.seconds);
    best[who].short = Math.min(best[who].short, short.seconds);
    hashes[who] = long.hash;
  }
}
fs.unlinkSync(script);
assert.strictEqual(hashes.node, hashes.native, 'the same game under Node as natively');
const nativeTicks = best.native.long - best.native.short;
const nodeTicks = best.node.long - best.node.short;
const ratio = nodeTicks / nativeTicks;
console.log(`speed: ${Ticks} busy ticks: native ${(nativeTicks * 1000).toFixed(0)} ms, ` +
            `Node ${(nodeTicks * 1000).toFixed(0)} ms (${ratio.toFixed(2)} times; goal at most ` +
            `${GoalTimes}); ` +
            `start-up native ${(best.native.short * 1000).toFixed(0)} ms, ` +
            `Node ${(best.node.short * 1000).toFixed(0)} ms`);

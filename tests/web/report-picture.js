// Writes the end screen's summary of one of tests/games/ under Node and checks that it is the
// picture kept beside the game, byte for byte, as natively.
//   node report-picture.js QUARKFRONT.JS GAMES-FOLDER NAME
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [program, folder, name] = process.argv.slice(2);
const picture = path.join(os.tmpdir(), `quarkfront-web-${name}-${process.pid}.png`);
execFileSync('node', [program, '--report', path.join(folder, name + '.txt'), '--out', picture]);
const made = fs.readFileSync(picture);
fs.unlinkSync(picture);
assert.ok(made.equals(fs.readFileSync(path.join(folder, name + '.report.png'))),
          `${name}: the report differs from ${name}.report.png`);
console.log(`${name}: the report is the picture kept beside the game`);

// The icons the page names are the game's own: each one the page's index.html links is the
// native build's icon of its size, byte for byte (the same renderer and PNG writer drew both).
//   node icons-as-natively.js SITE-FOLDER NATIVE-ICONS-FOLDER
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const [site, nativeIcons] = process.argv.slice(2);
const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
const links = [...page.matchAll(/<link rel="icon" type="image\/png" sizes="(\d+)x\1" href="([^"]+)">/g)];
assert.deepStrictEqual(links.map((l) => l[1]), ['32', '256'], 'the page names icons of 32 and 256 pixels');
for (const [, size, href] of links) {
  const icon = fs.readFileSync(path.join(site, href));
  // A PNG's header, then its IHDR chunk with the width and height.
  assert.ok(icon.subarray(1, 4).toString() === 'PNG', `${href} is a PNG`);
  assert.deepStrictEqual([icon.readUInt32BE(16), icon.readUInt32BE(20)], [+size, +size], `${href}'s size`);
  const native = fs.readFileSync(path.join(nativeIcons, 'hicolor', `${size}x${size}`, 'apps', 'quarkfront.png'));
  assert.ok(icon.equals(native), `${href} is the native build's icon of ${size} pixels`);
  console.log(`${href}: ${size} x ${size}, the native build's icon`);
}

// The page in headless Chromium, served on 127.0.0.1, used as a player would.
// - A game, played: the page loads with no console error and shows the opening and the game's
//   version; a click captures the pointer and the mouse moves the cursor; F11 toggles fullscreen;
//   Alt+3 sent as one chord buys a Plasma Tank and a tap of no time and a click inside one tick
//   act; the game's pace is told on a "pace:" line; P, a freed mouse and a hidden page pause and
//   free the mouse, and P or a click plays on with it again (a refused capture says "Click to play
//   on"); "Save picture" leaves out the pause notice; Escape ends the game with "Game over"; the
//   downloaded record, named by the game's start, replays natively to the same hash and dump; "Play
//   again" starts at the opening; the Core destroyed brings up the end screen within 10 s and N a
//   new game from the opening, saved anew, and "New game" starts one at any time; every game is
//   saved and listed below the picture to download, the newest hundred kept; a native record
//   watched in the page shows its summary on S, replays to the same hashes, leaves dump() at its
//   last checkpoint and the keys on the picture, and no saved game; a file that is no record is
//   named readably; a replay taken over is saved; a write IndexedDB refuses is said over the
//   picture, and that it is saved again; the page reloaded mid-game continues from its saved
//   game to the same state hash as the native replay of it.
// - The sound: the click starts it, a meteor's warning is played out by an AudioWorklet, M mutes
//   and unmutes it; without an AudioWorklet a ScriptProcessor plays it, and without Web Audio
//   the page says the game plays on silent.
// - At 1366 x 768, 640 x 480, 1920 x 1080 and on a 390 x 844 phone: the picture fits whole at
//   the largest scale, crisp and letterboxed, in the page and in fullscreen; the system cursor
//   shows whenever the game does not hold the mouse; a touch screen is told that the game wants
//   a keyboard and a mouse; how to play is on the page, and its digits are the game's; a wasm
//   or script that cannot be fetched, a web page served for the wasm, a browser without
//   WebAssembly, JavaScript switched off and a page opened as a file each say what went wrong
//   and what to do.
// - The site is small: its JavaScript minified, the page, its wasm and its JavaScript beside
//   gzip copies that the browser loads through, under 300 KB in all.
// Then the heaviest tick with its frame, timed in the page.
//   node page-test.js SITE WORST-TICK-FOLDER NATIVE-QUARKFRONT NODE-MODULES [SCREENSHOT-FOLDER]
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const [site, worstTick, native, modules, shots] = process.argv.slice(2);
const { chromium } = require(path.resolve(modules, 'playwright-core'));
const WorstTickGoal = 5;  // ms, a figure to report: timings decide no test
const SiteBudget = 300 * 1024;  // bytes the page's load may transfer, compressed
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarkfront-page-'));
if (shots)
  fs.mkdirSync(shots, {recursive: true});

const Sizes = [
  {name: '1366x768', viewport: {width: 1366, height: 768}},
  {name: '640x480', viewport: {width: 640, height: 480}},
  {name: '1920x1080', viewport: {width: 1920, height: 1080}},
  {name: 'phone', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
   hasTouch: true},
];

// ---- Serving: the site's files, and their gzip copies to a browser that takes them, as a host
// that serves the copies beside the files does. What each path sent is counted.
const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.txt': 'text/plain', '.png': 'image/png'};
function serve(folders) {
  const sent = new Map();
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(request.url.split('?')[0]);
    const [prefix, ...rest] = url.split('/').slice(1);
    const folder = folders[prefix];
    const file = folder && path.join(folder, rest.join('/') || 'index.html');
    if (!file || !file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.statusCode = 404;
      return response.end();
    }
    response.setHeader('Content-Type', Types[path.extname(file)] || 'application/octet-stream');
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      response.setHeader('Content-Encoding', 'gzip');
      body = fs.readFileSync(file + '.gz');
    }
    sent.set(url, body.length);
    response.end(body);
  });
  server.sent = sent;
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function step(what, body) {
  const started = Date.now();
  await body();
  console.log(`ok: ${what} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

async function screenshot(page, name) {
  if (shots)
    await page.screenshot({path: path.join(shots, name + '.png')});
}

// A file's time stamp as the page writes it, in local time.
function stamp(ms) {
  const d = new Date(ms), two = n => String(n).padStart(2, '0');
  return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + '-' +
         two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
}

// ---- What a player does and sees in a page.
function playerIn(page) {
  const p = {
    dump: async () => JSON.parse(await page.evaluate(() => quarkfront.dump())),
    tick: () => page.evaluate(() => quarkfront.tick()),
    notice: () => page.evaluate(() => document.getElementById('notice').innerText),
    waitForNotice: (text, timeout = 30000) => page.waitForFunction(
        text => document.getElementById('notice').innerText.includes(text), text, {timeout}),
    status: () => page.evaluate(() => document.getElementById('status').innerText),
    // Keys go down and up a tick apart at least: the game reads the keyboard once a tick.
    hold: async (...keys) => {
      for (const key of keys)
        await page.keyboard.down(key);
      await page.waitForTimeout(120);
      for (const key of keys.reverse())
        await page.keyboard.up(key);
    },
    // Events that reach the page in one go, all before its next timer: quicker than any tick.
    inOneGo: events => page.evaluate(events => {
      for (const [type, code] of events) {
        if (type.startsWith('key'))
          window.dispatchEvent(new KeyboardEvent(type, {code, bubbles: true, cancelable: true}));
        else
          (type === 'mousedown' ? document.getElementById('picture') : document)
              .dispatchEvent(new MouseEvent(type, {button: 0, bubbles: true, cancelable: true}));
      }
    }, events),
    ticksGoOn: async () => {
      const before = await p.tick();
      await page.waitForFunction(t => quarkfront.tick() > t + 3, before);
    },
    staysPaused: async what => {
      await page.waitForTimeout(100);
      const paused = await p.tick();
      await page.waitForTimeout(300);
      assert.strictEqual(await p.tick(), paused, `no tick runs while paused (${what})`);
    },
    // The mouse as the game and the player have it: held (locked to the picture, no cursor),
    // or free with the system cursor over the picture; and whether the page says to click.
    mouse: () => page.evaluate(() => ({
      held: document.pointerLockElement === document.getElementById('picture'),
      cursor: getComputedStyle(document.getElementById('picture')).cursor !== 'none',
      prompt: !document.getElementById('prompt').hidden,
    })),
    heldByTheGame: () => page.waitForFunction(() => document.pointerLockElement !== null),
    freeWithTheCursor: async what => {
      await page.waitForFunction(() => document.pointerLockElement === null);
      const mouse = await p.mouse();
      assert.ok(mouse.cursor, `the system cursor shows (${what})`);
      return mouse;
    },
    download: async (button, name) => {
      const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
      const saved = path.join(scratch, name);
      await file.saveAs(saved);
      return {file: saved, suggested: file.suggestedFilename()};
    },
    showPage: shown => page.evaluate(shown => {
      Object.defineProperty(document, 'hidden', {value: !shown, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: shown ? 'visible' : 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, shown),
  };
  return p;
}

// The record has `what` go down at some tick, and up at the next.
function seenOneTick(record, what) {
  const down = record.match(new RegExp(`^(\\d+) ${what} down$`, 'm'));
  assert.ok(down, `${what} reached the game`);
  assert.match(record, new RegExp(`^${Number(down[1]) + 1} ${what} up$`, 'm'), `${what} up a tick later`);
}

// The colour of a pixel of the picture, [red, green, blue]; the end screen's panel is 0x12, 0x1A,
// 0x24.
async function showsEndScreen(page) {
  const rgb = await page.evaluate(() => Array.from(
      document.getElementById('picture').getContext('2d').getImageData(770, 250, 1, 1).data.slice(0, 3)));
  return JSON.stringify(rgb) === JSON.stringify([18, 26, 36]);
}

function lastCheckpoint(recordText) {
  const hashes = [...recordText.matchAll(/^# hash (\d+) ([0-9a-f]{16})$/gm)];
  return {tick: Number(hashes[hashes.length - 1][1]), hash: hashes[hashes.length - 1][2]};
}

// ---- A game played, paused, ended, downloaded, played again and watched.
async function playAGame(browser, root) {
  const page = await browser.newPage({viewport: {width: 1280, height: 1000}, acceptDownloads: true});
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));
  const player = playerIn(page);
  const {dump, tick, notice, hold, inOneGo, ticksGoOn, staysPaused, download} = player;

  await step('the page loads and shows the opening, as the first tick draws it natively', async () => {
    await page.goto(root + '/site/');
    await player.waitForNotice('Click');
    const opening = path.join(scratch, 'opening.png');
    execFileSync(native, ['--headless', '--ticks', '1', '--screenshot', opening]);
    const picture = await download('#save', 'page.png');
    assert.match(picture.suggested, /^quarkfront-\d{4}-\d\d-\d\d-\d{6}\.png$/);
    assert.ok(fs.readFileSync(picture.file).equals(fs.readFileSync(opening)),
              '"Save picture" gives the native picture of the opening');
    // And that is what the canvas shows: the ground everywhere but for the Core and the rest.
    const shown = await page.evaluate(async png => {
      const bytes = Uint8Array.from(atob(png), c => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const expected = new OffscreenCanvas(800, 600).getContext('2d');
      expected.drawImage(bitmap, 0, 0);
      const want = expected.getImageData(0, 0, 800, 600).data;
      const have = document.getElementById('picture').getContext('2d').getImageData(0, 0, 800, 600).data;
      const counts = new Map();
      let differing = 0, blue = 0;
      for (let i = 0; i < have.length; i += 4) {
        if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2])
          ++differing;
        const colour = (have[i] << 16) | (have[i + 1] << 8) | have[i + 2];
        counts.set(colour, (counts.get(colour) || 0) + 1);
        blue += have[i + 2] > 200 && have[i] < 80 && have[i + 1] < 80 ? 1 : 0;
      }
      const [ground, groundPixels] = [...counts].sort((a, b) => b[1] - a[1])[0];
      return {differing, ground, groundPixels, blue};
    }, fs.readFileSync(opening).toString('base64'));
    assert.strictEqual(shown.differing, 0, 'the canvas shows the opening pixel for pixel');
    assert.ok(shown.groundPixels > 400000, 'mostly ground');
    const g = shown.ground;
    assert.ok((g >> 8 & 255) > (g >> 16 & 255) && (g >> 8 & 255) > (g & 255), 'the ground is green');
    assert.ok(shown.blue > 100, 'the human Core shows in blue');
    assert.strictEqual(await tick(), 0, 'nothing moves before the click');
  });

  await step('the page shows the version of the game, as the game itself gives it', async () => {
    const version = execFileSync(native, ['--version'], {encoding: 'utf8'}).trim().replace(/^quarkfront /, '');
    assert.strictEqual(await page.evaluate(() => document.getElementById('version').innerText),
                       `Quarkfront ${version}`);
  });

  await step('the picture keeps the right button for the game: no menu opens', async () => {
    const menuOpens = await page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      document.getElementById('picture').dispatchEvent(menu);
      return !menu.defaultPrevented;
    });
    assert.strictEqual(menuOpens, false);
  });

  await step('F11 toggles fullscreen before a game starts', async () => {
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.strictEqual(await tick(), 0, 'and starts none');
  });

  let firstStarted;
  await step('a click captures the pointer and starts the game; the mouse moves the cursor', async () => {
    assert.deepStrictEqual(await player.mouse(), {held: false, cursor: true, prompt: false},
                           'before the click the mouse is the player\'s');
    firstStarted = [Date.now()];
    await page.mouse.click(640, 400);
    await page.waitForFunction(() => document.pointerLockElement &&
                                     document.pointerLockElement.id === 'picture');
    firstStarted.push(Date.now());
    await page.waitForFunction(() => quarkfront.tick() > 2);
    const before = await dump();
    await page.mouse.move(640 + 120, 400 + 45, {steps: 4});
    await page.waitForFunction(x => JSON.parse(quarkfront.dump()).CursorX !== x, before.CursorX);
    await page.waitForTimeout(100);
    const after = await dump();
    assert.strictEqual(after.CursorX - before.CursorX, 120);
    assert.strictEqual(after.CursorY - before.CursorY, 45);
  });

  await step('F11 toggles fullscreen during the game, which goes on with the mouse', async () => {
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.waitForFunction(() => document.pointerLockElement !== null);
  });

  await step('Alt+3 sent as one chord buys a Plasma Tank', async () => {
    const PlasmaTank = 3;
    assert.strictEqual((await dump()).ProductionQueues[0].Busy, false);
    await inOneGo([['keydown', 'AltLeft'], ['keydown', 'Digit3'], ['keyup', 'Digit3'], ['keyup', 'AltLeft']]);
    await page.waitForFunction(() => JSON.parse(quarkfront.dump()).ProductionQueues[0].Busy);
    const queue = (await dump()).ProductionQueues[0];
    assert.strictEqual(queue.Building, PlasmaTank);
    // Paid for as it is built, from the next tick on.
    await page.waitForFunction(() => JSON.parse(quarkfront.dump()).Players[0].Credits < 2000);
  });

  await step('a tap of Enter in no time calls a meteor down; a click inside one tick orders a Scavenger', async () => {
    const Scavenger = 1;
    const meteors = (await dump()).Meteors.length;
    await inOneGo([['keydown', 'Enter'], ['keyup', 'Enter']]);
    await page.waitForFunction(n => JSON.parse(quarkfront.dump()).Meteors.length > n, meteors);
    // The cursor onto the first production button at the top left, the Scavenger's.
    const cursor = await dump();
    await page.mouse.move(640 + 120 + 15 - cursor.CursorX, 400 + 45 + 15 - cursor.CursorY, {steps: 4});
    await page.waitForFunction(() => JSON.parse(quarkfront.dump()).CursorX === 15);
    await page.waitForTimeout(100);
    await inOneGo([['mousedown'], ['mouseup']]);
    await page.waitForFunction(s => JSON.parse(quarkfront.dump()).ProductionQueues[0].Queue.includes(s), Scavenger);
  });

  await step('the click started the sound: the meteor is heard in Web Audio, and M mutes and unmutes', async () => {
    const heard = () => page.evaluate(() => quarkfront.sound());
    await page.waitForFunction(() => quarkfront.sound().sounding > 0);
    await page.waitForFunction(() => quarkfront.sound().level > 0.01);  // played out, not only handed over
    const playing = await heard();
    assert.strictEqual(playing.state, 'running');
    assert.ok(playing.worklet, 'through an AudioWorklet');
    await hold('KeyM');
    await page.waitForTimeout(100);
    const muted = await heard();
    await inOneGo([['mousedown'], ['mouseup']]);  // the Scavenger's button again, unheard
    await page.waitForTimeout(400);
    const later = await heard();
    assert.ok(later.ticks > muted.ticks + 5, 'the frames go on');
    assert.strictEqual(later.sounding, muted.sounding, 'silent');
    assert.strictEqual(later.level, 0, 'nothing plays');
    await hold('KeyM');
    await inOneGo([['mousedown'], ['mouseup']]);
    await page.waitForFunction(n => quarkfront.sound().sounding > n, later.sounding);
  });

  // The pace over eight seconds, from the start of a tick to the start of another, told on a
  // "pace:" line: a figure for the reader, for how busy the machine is must not decide a test.
  await step('the pace is measured over eight seconds', async () => {
    const pace = await page.evaluate(async seconds => {
      // A tick's start is watched for between messages, which come at once, unlike timers.
      const channel = new MessageChannel();
      const nextMessage = () => new Promise(resolve => {
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(0);
      });
      const tickStarts = async () => {
        const before = quarkfront.tick();
        while (quarkfront.tick() === before)
          await nextMessage();
        return {at: performance.now(), tick: quarkfront.tick()};
      };
      const first = await tickStarts();
      await new Promise(resolve => setTimeout(resolve, seconds * 1000));
      const last = await tickStarts();
      return (last.tick - first.tick) * 1000 / (last.at - first.at);
    }, 8);
    const off = ((pace - 40) / 40 * 100).toFixed(1);
    console.log(`pace: the page: ${pace.toFixed(2)} ticks a second over 8 s, ` +
                `${off.startsWith('-') ? off : '+' + off} % (goal: 40 within 1 %)`);
  });

  let pausedAt, pausedPicture;
  await step('P pauses and lets the mouse go, with the system cursor; P again plays on with it', async () => {
    await hold('KeyP');
    const mouse = await player.freeWithTheCursor('paused by P');
    assert.ok(mouse.prompt, 'the page says a click plays on');
    assert.match(await page.evaluate(() => document.getElementById('prompt').innerText), /Click to play on/);
    await staysPaused('by P');
    pausedAt = await tick();
    // The picture shows the pause notice, which the saved picture leaves out (checked against
    // the record, natively, below).
    const inside = await page.evaluate(() =>
        Array.from(document.getElementById('picture').getContext('2d').getImageData(240, 280, 1, 1).data));
    assert.deepStrictEqual(inside.slice(0, 3), [0, 0, 0], 'the notice\'s black box shows');
    pausedPicture = await download('#save', 'paused.png');
    await hold('KeyP');
    await player.heldByTheGame();
    await ticksGoOn();
    assert.deepStrictEqual(await player.mouse(), {held: true, cursor: true, prompt: false});
  });

  await step('a freed mouse pauses; a click on the picture plays on, without P', async () => {
    await page.evaluate(() => document.exitPointerLock());
    await player.freeWithTheCursor('the mouse freed');
    await staysPaused('the mouse freed');
    assert.ok((await player.mouse()).prompt);
    await page.mouse.click(640, 400);
    await player.heldByTheGame();
    await ticksGoOn();
  });

  await step('a hidden page pauses; shown again, P plays on with the mouse captured again', async () => {
    await player.showPage(false);
    await player.freeWithTheCursor('the page hidden');
    await staysPaused('the page hidden');
    await player.showPage(true);
    await staysPaused('the page shown again');
    await hold('KeyP');
    await player.heldByTheGame();
    await ticksGoOn();
  });

  await step('when the browser keeps the mouse, P leaves the game paused and the page says "Click to play on"', async () => {
    await hold('KeyP');
    await player.freeWithTheCursor('paused by P');
    await page.evaluate(() => {
      window.requestLockAsBefore = HTMLCanvasElement.prototype.requestPointerLock;
      HTMLCanvasElement.prototype.requestPointerLock = () =>
          setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')), 0);
    });
    await hold('KeyP');
    await page.waitForTimeout(200);
    await staysPaused('the capture refused');
    assert.deepStrictEqual(await player.mouse(), {held: false, cursor: true, prompt: true});
    await page.evaluate(() => { HTMLCanvasElement.prototype.requestPointerLock = window.requestLockAsBefore; });
    await page.mouse.click(640, 400);
    await player.heldByTheGame();
    await ticksGoOn();
    assert.strictEqual((await player.mouse()).prompt, false);
  });

  let final, finalText;
  await step('Escape ends the game and the page shows "Game over", with the system cursor', async () => {
    await hold('Escape');
    await player.waitForNotice('Game over');
    assert.match(await notice(), /Play again/);
    finalText = await page.evaluate(() => quarkfront.dump());
    final = JSON.parse(finalText);
    await page.waitForTimeout(200);
    assert.strictEqual(await tick(), final.Tick, 'no tick runs after the end');
    const mouse = await player.freeWithTheCursor('at "Game over"');
    assert.strictEqual(mouse.prompt, false);
  });

  await step('the downloaded record, named by the game\'s start, replays natively to the same hash', async () => {
    const record = await download('#download', 'record.txt');
    const name = record.suggested.match(/^quarkfront-(\d{4}-\d\d-\d\d-\d{6})\.txt$/);
    assert.ok(name, record.suggested);
    assert.ok(name[1] >= stamp(firstStarted[0] - 1000) && name[1] <= stamp(firstStarted[1]),
              `${name[1]}: when the game began`);
    const text = fs.readFileSync(record.file, 'utf8');
    assert.match(text, new RegExp(`^# end ${final.Tick} quit$`, 'm'));
    // The quick presses, as the game saw them: down for one tick, up on the next.
    for (const what of ['key 56', 'key 4', 'key 28', 'button 0'])
      seenOneTick(text, what);
    const replayed = execFileSync(native, ['--headless', '--input', record.file, '--dump', '-'],
                                  {encoding: 'utf8'});
    assert.strictEqual(JSON.parse(replayed).StateHash, final.StateHash);
    assert.strictEqual(finalText, replayed, 'dump() is what --dump writes, to the letter');
    // The picture saved while paused is the game's own frame at that tick, as natively.
    const natively = path.join(scratch, 'paused-natively.png');
    execFileSync(native, ['--headless', '--input', record.file, '--ticks', String(pausedAt),
                          '--screenshot', natively]);
    assert.ok(fs.readFileSync(pausedPicture.file).equals(fs.readFileSync(natively)),
              '"Save picture" gives the game\'s picture without the pause notice');
  });

  await step('"Play again" starts a fresh game from the opening', async () => {
    await page.click('#again');
    await page.waitForFunction(() => document.getElementById('notice').innerText === '');
    const fresh = await dump();
    assert.ok(fresh.Tick < final.Tick, 'the tick count starts again');
    assert.strictEqual(fresh.Players[0].Credits, 2000);
    assert.strictEqual(fresh.ProductionQueues[0].Busy, false, 'the Plasma Tank is of the old game');
    await ticksGoOn();
    // The keys reach the new game's runner as they reached the first one's.
    await hold('KeyP');
    await staysPaused('the new game, by P');
    await hold('KeyP');
    await ticksGoOn();
    await hold('Escape');
    await player.waitForNotice('Game over');
  });

  await step('the Core destroyed, the end screen comes up within 10 s; N starts a new game from the opening', async () => {
    await page.mouse.click(640, 400);
    await player.heldByTheGame();
    await ticksGoOn();
    // The cursor from wherever it is to the top left, then onto the Core at view (500, 280).
    await page.mouse.move(0, 0, {steps: 2});
    await page.waitForFunction(() => JSON.parse(quarkfront.dump()).CursorX === 0);
    await page.mouse.move(500, 280, {steps: 5});
    await page.waitForFunction(() => JSON.parse(quarkfront.dump()).CursorX === 500 &&
                                     JSON.parse(quarkfront.dump()).CursorY === 280);
    await page.waitForTimeout(100);
    await inOneGo([['mousedown'], ['mouseup']]);
    await page.waitForTimeout(100);
    await hold('Delete');
    await page.waitForFunction(() => !JSON.parse(quarkfront.dump()).Players[0].InGame);
    const lostAt = Date.now();
    while (!await showsEndScreen(page) && Date.now() - lostAt < 10000)
      await page.waitForTimeout(100);
    assert.ok(await showsEndScreen(page), 'the end screen within 10 s');
    await screenshot(page, 'end-screen');
    const lost = await tick();
    await hold('KeyN');
    await page.waitForFunction(t => quarkfront.tick() < t, lost);
    await page.waitForFunction(() => quarkfront.tick() > 150);
    assert.ok(!await showsEndScreen(page), 'the field of the new game');
    assert.strictEqual((await dump()).Players[0].InGame, true);
    // Its record is a new one, from the opening: its first checkpoint is the opening's.
    const first = await page.evaluate(() => FS.readFile(UTF8ToString(Module._qf_record_file()),
                                                        {encoding: 'utf8'}).match(/^# hash (\d+) ([0-9a-f]{16})$/m));
    assert.ok(first, 'a checkpoint in the new game\'s record');
    const opening = JSON.parse(execFileSync(native, ['--headless', '--ticks', first[1], '--dump', '-'],
                                            {encoding: 'utf8'}));
    assert.strictEqual(first[2], opening.StateHash);
    // "New game" starts one at any time.
    const playing = await tick();
    await page.evaluate(() => document.exitPointerLock());
    await page.click('#new-game');
    await page.waitForFunction(t => quarkfront.tick() < t, playing);
    await page.waitForFunction(() => document.getElementById('notice').innerText === '');
    await ticksGoOn();
    await hold('Escape');
    await player.waitForNotice('Game over');
  });

  await step('every game played is saved, listed below the picture newest first, to download', async () => {
    await page.mouse.click(640, 400);
    await player.heldByTheGame();
    await ticksGoOn();
    assert.strictEqual(await page.isDisabled('#download'), false, 'while it is played');
    await hold('Escape');
    await player.waitForNotice('Game over');
    const rows = await page.$$eval('#saved-list tr', rows => rows.map(row =>
        [...row.cells].slice(0, 3).map(cell => cell.innerText)));
    // The first game, "Play again", the game lost, the one N started, ended by "New game", the
    // one that started, and this one.
    assert.strictEqual(rows.length, 6);
    assert.ok(rows.every((row, i) => i === 0 || rows[i - 1][0] >= row[0]), 'newest first');
    assert.deepStrictEqual([rows[0][2], rows[1][2], rows[2][2]], ['quit', 'quit', 'window closed']);
    const listed = await download('#saved-list tr:first-child button', 'listed.txt');
    await page.evaluate(() => window.scrollTo(0, 0));  // back up from the list, to the picture
    const offered = await download('#download', 'offered.txt');
    assert.strictEqual(listed.suggested, offered.suggested);
    assert.ok(fs.readFileSync(listed.file).equals(fs.readFileSync(offered.file)));
  });

  await step('the browser keeps the newest hundred games, the older ones removed', async () => {
    // 105 games of long ago, older than those played here, with nothing in them.
    const old = await page.evaluate(() => {
      const names = [];
      for (let i = 0; i < 105; ++i) {
        const name = `/saved/games/quarkfront-2020-01-01-00${String(Math.floor(i / 60)).padStart(2, '0')}` +
                     `${String(i % 60).padStart(2, '0')}.txt`;
        FS.writeFile(name, '# Quarkfront record\n');
        names.push(name);
      }
      return names;
    });
    await page.click('#again');
    await player.heldByTheGame();
    await ticksGoOn();
    await hold('Escape');
    await player.waitForNotice('Game over');
    const rows = await page.$$eval('#saved-list tr', rows => rows.map(row => row.cells[0].innerText));
    assert.strictEqual(rows.length, 100);
    assert.strictEqual(rows.filter(started => !started.startsWith('2020-')).length, 7,
                       'the seven games played here stay');
    const kept = await page.evaluate(names => names.map(name => FS.analyzePath(name).exists), old);
    assert.deepStrictEqual(kept, old.map((name, i) => i >= 12), 'the twelve oldest go');
  });

  const record = path.join(scratch, 'tank-battle-record.txt');
  await step('"Watch a record" replays a native record to the same hashes, with the system cursor', async () => {
    const games = path.join(path.dirname(__filename), '..', 'games');
    const natively = JSON.parse(execFileSync(native, ['--headless', '--input', path.join(games, 'tank-battle.txt'),
                                                     '--record', record, '--dump', '-'], {encoding: 'utf8'}));
    // Chosen as a player chooses it: the button, then the file.
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#watch')]);
    await chooser.setFiles(record);
    await page.waitForFunction(() => quarkfront.tick() > 0 && document.getElementById('notice').innerText === '');
    assert.deepStrictEqual(await player.mouse(), {held: false, cursor: true, prompt: false}, 'while watching');
    // S shows the summary so far over the replay, and S again takes it away.
    await hold('KeyS');
    await page.waitForFunction(() => quarkfront.tick() > 20);
    assert.ok(await showsEndScreen(page), 'the summary on S');
    await screenshot(page, 'replay-summary');
    await hold('KeyS');
    await ticksGoOn();
    assert.ok(!await showsEndScreen(page), 'and gone again on S');
    await hold('Digit5');  // as fast as it goes
    await player.waitForNotice('Game over', 120000);
    const text = fs.readFileSync(record, 'utf8');
    const checkpoints = text.match(/^# hash /gm).length;
    assert.match(await notice(), new RegExp(`replayed to tick ${natively.Tick}, ` +
                                            `the same game at all ${checkpoints} checkpoints`));
    // The game as it ended, and as the record has it.
    const last = lastCheckpoint(text);
    const ended = await dump();
    assert.deepStrictEqual([ended.Tick, ended.StateHash], [last.tick, last.hash], 'dump() after the end');
    // Only watched, it is no game of the player's: it leaves no saved game to offer, and made
    // no room for one among the hundred kept.
    assert.strictEqual(await page.isDisabled('#download'), true);
    assert.strictEqual((await page.$$('#saved-list tr')).length, 100);
  });

  await step('after a replay the keys go to the picture: Space opens no file chooser', async () => {
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'picture');
    let chooserOpened = false;
    const opened = () => { chooserOpened = true; };
    page.on('filechooser', opened);
    await page.keyboard.press('Space');
    await page.waitForTimeout(500);
    page.off('filechooser', opened);
    assert.strictEqual(chooserOpened, false);
  });

  await step('a file that is no record is named readably, with what is wrong', async () => {
    const cases = [
      {name: 'picture.png', bytes: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0x4a, 0xff]),
       line: 'picture.png:1: not a record: it holds bytes that are no text (0x89 at column 1)'},
      {name: 'partie-été.txt', bytes: Buffer.from('1 key Échap down\n'),
       line: "partie-été.txt:1: unknown key name 'Échap'"},
    ];
    for (const c of cases) {
      await page.setInputFiles('#watch-file', {name: c.name, mimeType: 'text/plain', buffer: c.bytes});
      await page.waitForFunction(name => document.getElementById('status').innerText.startsWith(name), c.name);
      assert.strictEqual(await player.status(), c.line);
    }
  });

  await step('the record\'s own extension is offered and watched: game.quarkfront, with no type the browser knows', async () => {
    const accepted = (await page.getAttribute('#watch-file', 'accept')).split(',');
    assert.ok(accepted.includes('.quarkfront'), `the chooser offers .quarkfront: ${accepted}`);
    await page.setInputFiles('#watch-file', {name: 'game.quarkfront', mimeType: '', buffer: fs.readFileSync(record)});
    await page.waitForFunction(() => quarkfront.tick() > 5);
  });

  await step('a replay taken over is the player\'s game: the mouse is captured for it', async () => {
    await page.setInputFiles('#watch-file', record);
    await page.waitForFunction(() => quarkfront.tick() > 5 && document.getElementById('notice').innerText === '');
    assert.strictEqual((await player.mouse()).held, false, 'watching');
    await hold('Enter');
    await player.heldByTheGame();
    await ticksGoOn();
    await hold('KeyP');
    await player.freeWithTheCursor('the game taken over, paused');
    await staysPaused('the game taken over');
    await page.click('#picture');  // wherever the page has scrolled to
    await player.heldByTheGame();
    await ticksGoOn();
    await hold('Escape');
    await player.waitForNotice('Game over');
    // Taken over early, likely before the first checkpoint: no drift, however many it met.
    assert.match(await notice(), /replayed to tick \d+, (with no checkpoint|the same game at .* checkpoints?) on the way/);
    assert.strictEqual(await page.isDisabled('#download'), false, 'it is saved');
  });

  // The colour of a pixel of the picture inside the notice about saving, at the top.
  const savingNoticeIs = colour => page.waitForFunction(colour => [...document
      .getElementById('picture').getContext('2d').getImageData(105, 101, 1, 1).data]
      .slice(0, 3).join(',') === colour, colour);
  await step('a write the browser refuses is said over the picture at once; the game goes on', async () => {
    await page.click('#again');
    await player.heldByTheGame();
    await ticksGoOn();
    await page.evaluate(() => {
      window.keptPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await savingNoticeIs('90,16,16');  // the notice's dark red
    await ticksGoOn();
    // A Plasma Tank bought while nothing reaches the storage.
    await inOneGo([['keydown', 'AltLeft'], ['keydown', 'Digit3'], ['keyup', 'Digit3'], ['keyup', 'AltLeft']]);
    await page.waitForFunction(() => JSON.parse(quarkfront.dump()).ProductionQueues[0].Busy);
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.keptPut; });
    await savingNoticeIs('0,0,0');  // saved again, said in a plain box
  });

  await step('the page reloaded mid-game continues from its saved game, to the same state hash', async () => {
    await page.waitForTimeout(1500);
    const before = await tick();
    await page.reload();
    await page.waitForFunction(() => document.getElementById('continue'));
    const saved = await download('#saved-list tr:first-child button', 'reloaded.txt');
    await page.evaluate(() => window.scrollTo(0, 0));
    assert.match(saved.suggested, /^quarkfront-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.txt$/);
    const natively = JSON.parse(execFileSync(native, ['--headless', '--input', saved.file, '--dump', '-'],
                                             {encoding: 'utf8'}));
    // Kept to the last second before the reload, the write in flight then aside; the tank bought
    // while the storage refused is in it.
    assert.ok(natively.Tick >= before - 80, `tick ${natively.Tick} of ${before}`);
    assert.ok(natively.ProductionQueues[0].Building === 3 ||
              natively.Units.some(u => u.UnitType === 3 && u.Owner === 1), 'the Plasma Tank');
    await page.click('#continue');
    await page.waitForFunction(n => quarkfront.tick() === n, natively.Tick);
    assert.strictEqual((await dump()).StateHash, natively.StateHash);
    await ticksGoOn();
    await hold('Escape');
    await player.waitForNotice('Game over');
    assert.match(await notice(), new RegExp(`played on from tick ${natively.Tick}`));
  });

  await step('without an AudioWorklet the sound plays through a ScriptProcessor; without Web Audio the page says it plays on silent', async () => {
    const play = async (leftOut, check) => {
      const other = await browser.newPage();
      await other.addInitScript(names => { for (const name of names) window[name] = undefined; }, leftOut);
      await other.goto(root + '/site/');
      await other.waitForFunction(() => document.getElementById('notice').innerText.includes('Click'));
      await other.mouse.click(640, 400);
      await other.waitForFunction(() => quarkfront.tick() > 5);
      await check(other);
      await other.close();
    };
    await play(['AudioWorkletNode'], async other => {
      await other.keyboard.down('Enter');  // a meteor, and its warning
      await other.waitForTimeout(120);
      await other.keyboard.up('Enter');
      await other.waitForFunction(() => quarkfront.sound().level > 0.01);
      const sound = await other.evaluate(() => quarkfront.sound());
      assert.strictEqual(sound.state, 'running');
      assert.strictEqual(sound.worklet, false);
    });
    await play(['AudioContext', 'webkitAudioContext'], async other => {
      assert.strictEqual(await other.evaluate(() => document.getElementById('status').innerText),
                         'No sound (this browser has no Web Audio): the game plays on silent.');
      await other.waitForFunction(() => quarkfront.tick() > 40, null, {timeout: 10000});
    });
  });

  await step('the page logs no error', async () => {
    assert.deepStrictEqual(errors, []);
  });
  await page.close();
}

// ---- The picture at every size: fitted whole, crisp and letterboxed, in the page and in
// fullscreen; the cursor; touch screens; how to play.

// Where the picture lies, and the room it has: below the header, or the whole screen.
function fitOf(page) {
  return page.evaluate(() => {
    const picture = document.getElementById('picture');
    const r = picture.getBoundingClientRect();
    const full = document.fullscreenElement !== null;
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
            roomWidth: full ? innerWidth : document.documentElement.clientWidth,
            roomTop: full ? 0 : document.getElementById('top').getBoundingClientRect().bottom,
            roomBottom: innerHeight, ratio: devicePixelRatio, full,
            rendering: getComputedStyle(picture).imageRendering,
            pageWidth: document.documentElement.scrollWidth};
  });
}

function assertFits(f, what) {
  const near = (a, b, by) => Math.abs(a - b) <= by + 1e-6;
  const scale = Math.min(f.roomWidth / 800, (f.roomBottom - f.roomTop) / 600);
  const onePixel = 1 / f.ratio;
  assert.ok(f.left >= -1e-6 && f.right <= f.roomWidth + 1e-6 && f.top >= f.roomTop - 1e-6 &&
            f.bottom <= f.roomBottom + 1e-6, `${what}: never cut (${JSON.stringify(f)})`);
  assert.ok(near(f.width, 800 * scale, onePixel) && near(f.height, 600 * scale, onePixel) &&
            (near(f.width, f.roomWidth, onePixel) || near(f.bottom, f.roomBottom, onePixel)),
            `${what}: the largest scale that fits, ${scale.toFixed(3)} (${JSON.stringify(f)})`);
  // Layout keeps sizes in 64ths of a pixel.
  const layoutStep = f.ratio / 64;
  assert.ok(near(f.width * f.ratio, Math.round(f.width * f.ratio), layoutStep) &&
            near(f.height * f.ratio, Math.round(f.height * f.ratio), layoutStep),
            `${what}: whole device pixels (${JSON.stringify(f)})`);
  // The bars share the room left on either side; in the page the picture sits right under the
  // header, the page going on below it.
  assert.ok(near(f.left, f.roomWidth - f.right, onePixel) &&
            (f.full ? near(f.top - f.roomTop, f.roomBottom - f.bottom, onePixel) : near(f.top, f.roomTop, 0.5)),
            `${what}: letterboxed evenly (${JSON.stringify(f)})`);
  assert.strictEqual(f.rendering, 'pixelated', `${what}: crisp`);
  assert.ok(f.pageWidth <= f.roomWidth, `${what}: the page is no wider than the window`);
}

// Waits for the picture to be fitted after a change of room, then checks it.
async function fits(page, what) {
  let last;
  for (let tries = 0; tries < 20; ++tries) {
    last = await fitOf(page);
    try {
      assertFits(last, what);
      return last;
    } catch (e) {
      await page.waitForTimeout(50);
    }
  }
  assertFits(last, what);
  return last;
}

async function everySize(browser, root) {
  for (const size of Sizes) {
    const context = await browser.newContext({...size, acceptDownloads: true});
    const page = await context.newPage();
    const player = playerIn(page);
    const touch = size.hasTouch === true;
    await step(`${size.name}: the picture fits whole, crisp and letterboxed; the cursor shows`, async () => {
      await page.goto(root + '/site/');
      await player.waitForNotice(touch ? 'keyboard and a mouse' : 'Click the picture to play');
      await fits(page, `${size.name}, in the page`);
      assert.deepStrictEqual(await player.mouse(), {held: false, cursor: true, prompt: false});
      await screenshot(page, `${size.name}-opening`);
    });

    await step(`${size.name}: fullscreen fills the screen, letterboxed, and back`, async () => {
      await (touch ? page.tap('#fullscreen') : page.click('#fullscreen'));
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await fits(page, `${size.name}, fullscreen`);
      await screenshot(page, `${size.name}-fullscreen`);
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => document.fullscreenElement === null);
      await fits(page, `${size.name}, out of fullscreen`);
    });

    await step(`${size.name}: how to play is on the page, and its digits buy what the game sells`, async () => {
      const panel = await page.evaluate(() => {
        const section = document.getElementById('how-to-play');
        const rows = [...document.querySelectorAll('#digits tr')].map(row =>
            [...row.cells].map(cell => cell.innerText.trim()));
        return {text: section.innerText, rows, right: section.getBoundingClientRect().right};
      });
      for (const heading of ['How to play', 'The goal', 'The keys', 'What each digit buys'])
        assert.ok(panel.text.includes(heading), heading);
      assert.ok(panel.right <= size.viewport.width, 'within the window\'s width');
      // The production buttons carry each type's name and cost: type n is bought by Alt+n (10
      // by Alt+0), and the digits the panel leaves out buy nothing.
      const opening = JSON.parse(execFileSync(native, ['--headless', '--ticks', '1', '--dump', '-'],
                                              {encoding: 'utf8'}));
      const Production = 0;  // the buttons' kind
      const buttons = opening.Buttons.filter(b => b.Kind === Production && b.Item <= 10);
      const sold = buttons.filter(b => b.Help[0] !== '').map(b => [`Alt+${b.Item % 10}`, b.Help[0], b.Help[2]]);
      assert.deepStrictEqual(panel.rows, sold);
    });

    if (touch) {
      await step(`${size.name}: a touch screen is told the game wants a keyboard and a mouse; a tap starts nothing`, async () => {
        assert.match(await player.notice(), /played with a keyboard and a mouse/);
        const box = await page.locator('#picture').boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForTimeout(1500);
        assert.strictEqual(await player.tick(), 0);
        assert.deepStrictEqual(await player.mouse(), {held: false, cursor: true, prompt: false});
      });
    } else {
      await step(`${size.name}: played, paused and over, the mouse is the game's only while it plays`, async () => {
        assert.doesNotMatch(await player.notice(), /keyboard and a mouse/, 'no touch notice');
        const box = await page.locator('#picture').boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await player.heldByTheGame();
        await player.ticksGoOn();
        await player.hold('KeyP');
        assert.ok((await player.freeWithTheCursor('paused')).prompt);
        await screenshot(page, `${size.name}-paused`);
        await player.hold('KeyP');
        await player.heldByTheGame();
        await player.ticksGoOn();
        await player.hold('Escape');
        await player.waitForNotice('Game over');
        await player.freeWithTheCursor('at "Game over"');
        await screenshot(page, `${size.name}-over`);
      });
    }

    await step(`${size.name}: the page fitted again as the window changes`, async () => {
      for (const other of Sizes) {
        await page.setViewportSize(other.viewport);
        await fits(page, `${size.name} resized to ${other.name}`);
      }
      await page.setViewportSize(size.viewport);
      await fits(page, `${size.name} resized back`);
    });
    await context.close();

    await step(`${size.name}: what keeps the game from loading is said, with what to do`, async () => {
      await failuresAt(browser, root, size);
    });
  }
}

// ---- Failures to load, each told over the picture, inside the window.
const Failures = [
  {name: 'wasm-missing', route: '**/quarkfront.wasm', says: /quarkfront\.wasm could not be fetched: the server answered 404.*incomplete/s},
  {name: 'wasm-a-web-page', route: '**/quarkfront.wasm', answer: {status: 200, contentType: 'text/html', body: '<!doctype html><p>Not here'},
   says: /quarkfront\.wasm is not the game's program: the server sent something else.*incomplete/s},
  {name: 'script-missing', route: '**/quarkfront.js', says: /quarkfront\.js could not be fetched\..*incomplete/s},
  {name: 'no-webassembly', script: () => { delete window.WebAssembly; }, says: /no WebAssembly.*recent Firefox, Chrome/s},
  {name: 'javascript-off', javaScriptEnabled: false, says: /JavaScript is switched off.*Switch JavaScript on/s},
  {name: 'opened-as-a-file', file: true, says: /could not be fetched.*must come from a web server/s},
];

async function failuresAt(browser, root, size) {
  for (const failure of Failures) {
    const context = await browser.newContext({...size, javaScriptEnabled: failure.javaScriptEnabled !== false});
    const page = await context.newPage();
    if (failure.route)
      await page.route(failure.route, route => route.fulfill(failure.answer || {status: 404, body: ''}));
    if (failure.script)
      await page.addInitScript(failure.script);
    await page.goto(failure.file ? 'file://' + path.resolve(site, 'index.html') : root + '/site/');
    const box = page.locator(failure.javaScriptEnabled === false ? '#no-script' : '#notice-text');
    await page.waitForFunction(() => !/^Loading/.test(document.getElementById('notice').innerText))
        .catch(() => {});  // without JavaScript nothing is waited for
    const text = await box.innerText();
    assert.match(text, failure.says, `${size.name}, ${failure.name}: ${text}`);
    assert.doesNotMatch(await page.locator('#notice').innerText(), /Loading/);
    const at = await box.boundingBox();
    const {width, height} = size.viewport;
    assert.ok(at.x >= 0 && at.y >= 0 && at.x + at.width <= width && at.y + at.height <= height,
              `${size.name}, ${failure.name}: the notice within the window (${JSON.stringify(at)})`);
    await screenshot(page, `${size.name}-failure-${failure.name}`);
    await context.close();
  }
}

// ---- Small to load.
async function smallToLoad(browser, root, server) {
  await step('the site is small: its script minified, gzip copies beside, under 300 KB transferred', async () => {
    for (const name of ['index.html', 'quarkfront.js', 'quarkfront.wasm']) {
      const file = path.join(site, name);
      assert.ok(zlib.gunzipSync(fs.readFileSync(file + '.gz')).equals(fs.readFileSync(file)),
                `${name}.gz holds ${name}`);
    }
    const script = fs.readFileSync(path.join(site, 'quarkfront.js'), 'utf8');
    assert.ok(!/^\s/m.test(script) && !/\/\/ /.test(script.slice(0, 2000)),
              'the script has no indentation and no comments left');
    server.sent.clear();
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(root + '/site/');
    await playerIn(page).waitForNotice('Click');
    const sent = Object.fromEntries(server.sent);
    const total = Object.values(sent).reduce((a, b) => a + b, 0);
    for (const file of ['/site/', '/site/quarkfront.js', '/site/quarkfront.wasm'])
      assert.ok(file in sent, `${file} was fetched`);
    assert.ok(total < SiteBudget, `${total} bytes transferred (${JSON.stringify(sent)})`);
    console.log(`size: the page's load transferred ${total} bytes, compressed`);
    await context.close();
  });
}

// The heaviest tick, run again and again from the same state, as the native benchmarks run
// it: its time is the median of the runs, as theirs is. The slower runs are shown too; on a
// busy machine the page is held up now and then, and they tell by how much. It is a figure
// for the reader, not a check: how busy the machine is must not decide whether a test passes.
async function worstTickTimed(browser, root) {
  const bench = await browser.newPage();
  await bench.goto(root + '/bench/worst-tick.html');
  const result = await bench.waitForFunction(() => window.worstTick, null, {timeout: 120000});
  const {median, ninetieth, slowest} = await result.jsonValue();
  console.log(`speed: the worst tick with its frame in the page: ${median.toFixed(1)} ms ` +
              `(median; goal under ${WorstTickGoal} ms), ${ninetieth.toFixed(1)} ms ` +
              `(nine runs in ten), ${slowest.toFixed(1)} ms (slowest)`);
  await bench.close();
}

(async () => {
  const server = await serve({site: site, bench: worstTick});
  const root = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    // Chromium's sandbox cannot start as root.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  await playAGame(browser, root);
  await everySize(browser, root);
  await smallToLoad(browser, root, server);
  await worstTickTimed(browser, root);
  await browser.close();
  server.close();
  fs.rmSync(scratch, {recursive: true});
})().catch(error => {
  console.error(error);
  process.exit(1);
});

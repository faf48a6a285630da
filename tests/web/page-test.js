// The page in headless Chromium, served on 127.0.0.1, played as a player would: it loads with
// no console error and shows the opening and the game's version, the picture is scaled by whole
// factors, a click captures the pointer and the mouse moves the cursor, Alt+3 sent as one chord
// buys a Plasma Tank, a tap of no time and a click inside one tick act, the game's pace is told
// on a "pace:" line, P, a freed mouse and a hidden page pause, Escape ends the game with "Game
// over", the downloaded record replays natively to the same hash and dump, "Play again" starts
// at the opening, and a native record watched in the page replays to the same hashes. Then the
// heaviest tick with its frame, timed in the page.
//   node page-test.js SITE WORST-TICK-FOLDER NATIVE-QUARKFRONT NODE-MODULES
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const [site, worstTick, native, modules] = process.argv.slice(2);
const { chromium } = require(path.resolve(modules, 'playwright-core'));
const WorstTickGoal = 5;  // ms, a figure to report: timings decide no test
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarkfront-page-'));

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.txt': 'text/plain'};
function serve(folders) {
  const server = http.createServer((request, response) => {
    const [prefix, ...rest] = decodeURIComponent(request.url.split('?')[0]).split('/').slice(1);
    const folder = folders[prefix];
    const file = folder && path.join(folder, rest.join('/') || 'index.html');
    if (!file || !file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.statusCode = 404;
      return response.end();
    }
    response.setHeader('Content-Type', Types[path.extname(file)] || 'application/octet-stream');
    response.end(fs.readFileSync(file));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function step(what, body) {
  const started = Date.now();
  await body();
  console.log(`ok: ${what} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

(async () => {
  const server = await serve({site: site, bench: worstTick});
  const root = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    // Chromium's sandbox cannot start as root.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  const page = await browser.newPage({viewport: {width: 1280, height: 1000}, acceptDownloads: true});
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));

  const dump = async () => JSON.parse(await page.evaluate(() => quarkfront.dump()));
  const tick = () => page.evaluate(() => quarkfront.tick());
  const notice = () => page.evaluate(() => document.getElementById('notice').innerText);
  // Keys go down and up a tick apart at least: the game reads the keyboard once a tick.
  const hold = async (...keys) => {
    for (const key of keys)
      await page.keyboard.down(key);
    await page.waitForTimeout(120);
    for (const key of keys.reverse())
      await page.keyboard.up(key);
  };
  // Events that reach the page in one go, all before its next timer: quicker than any tick.
  const inOneGo = events => page.evaluate(events => {
    for (const [type, code] of events) {
      if (type.startsWith('key'))
        window.dispatchEvent(new KeyboardEvent(type, {code, bubbles: true, cancelable: true}));
      else
        (type === 'mousedown' ? document.getElementById('picture') : document)
            .dispatchEvent(new MouseEvent(type, {button: 0, bubbles: true, cancelable: true}));
    }
  }, events);
  // The record has `what` go down at some tick, and up at the next.
  const seenOneTick = (record, what) => {
    const down = record.match(new RegExp(`^(\\d+) ${what} down$`, 'm'));
    assert.ok(down, `${what} reached the game`);
    assert.match(record, new RegExp(`^${Number(down[1]) + 1} ${what} up$`, 'm'), `${what} up a tick later`);
  };
  const ticksGoOn = async () => {
    const before = await tick();
    await page.waitForFunction(t => quarkfront.tick() > t + 3, before);
  };
  const staysPaused = async what => {
    await page.waitForTimeout(100);
    const paused = await tick();
    await page.waitForTimeout(300);
    assert.strictEqual(await tick(), paused, `no tick runs while paused (${what})`);
  };
  const download = async (button, name) => {
    const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
    const saved = path.join(scratch, name);
    await file.saveAs(saved);
    return {file: saved, suggested: file.suggestedFilename()};
  };

  await step('the page loads and shows the opening, as the first tick draws it natively', async () => {
    await page.goto(root + '/site/');
    await page.waitForFunction(() => document.getElementById('notice').innerText.includes('Click'));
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

  await step('the picture takes the largest whole scale that fits, pixelated, with no system cursor or menu', async () => {
    const shown = () => page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('picture'));
      const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      document.getElementById('picture').dispatchEvent(menu);
      return {width: style.width, height: style.height, rendering: style.imageRendering,
              cursor: style.cursor, menu: !menu.defaultPrevented};
    });
    const expected = scale => ({width: `${800 * scale}px`, height: `${600 * scale}px`,
                                rendering: 'pixelated', cursor: 'none', menu: false});
    assert.deepStrictEqual(await shown(), expected(1), 'twice the picture is taller than the window');
    await page.setViewportSize({width: 1700, height: 1400});
    await page.waitForFunction(() => document.getElementById('picture').style.width === '1600px');
    assert.deepStrictEqual(await shown(), expected(2));
    await page.setViewportSize({width: 1280, height: 1000});
    await page.waitForFunction(() => document.getElementById('picture').style.width === '800px');
  });

  await step('F11 toggles fullscreen before a game starts', async () => {
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.strictEqual(await tick(), 0, 'and starts none');
  });

  await step('a click captures the pointer and starts the game; the mouse moves the cursor', async () => {
    await page.check('#record');
    await page.mouse.click(640, 400);
    await page.waitForFunction(() => document.pointerLockElement &&
                                     document.pointerLockElement.id === 'picture');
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

  await step('P pauses the game and P again plays on; so do freeing the mouse and hiding the page', async () => {
    await hold('KeyP');
    await staysPaused('by P');
    await hold('KeyP');
    await ticksGoOn();
    await page.evaluate(() => document.exitPointerLock());
    await staysPaused('the mouse freed');
    // A click captures the mouse again; the game waits for P, as after any pause.
    await page.mouse.click(640, 400);
    await page.waitForFunction(() => document.pointerLockElement !== null);
    await staysPaused('the mouse captured again');
    await hold('KeyP');
    await ticksGoOn();
    const showPage = shown => page.evaluate(shown => {
      Object.defineProperty(document, 'hidden', {value: !shown, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: shown ? 'visible' : 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, shown);
    await showPage(false);
    await staysPaused('the page hidden');
    await showPage(true);
    await staysPaused('the page shown again');
    await hold('KeyP');
    await ticksGoOn();
  });

  let final, finalText;
  await step('Escape ends the game and the page shows "Game over"', async () => {
    await hold('Escape');
    await page.waitForFunction(() => document.getElementById('notice').innerText.includes('Game over'));
    assert.match(await notice(), /Play again/);
    finalText = await page.evaluate(() => quarkfront.dump());
    final = JSON.parse(finalText);
    await page.waitForTimeout(200);
    assert.strictEqual(await tick(), final.Tick, 'no tick runs after the end');
  });

  await step('the downloaded record replays natively to the same hash', async () => {
    const record = await download('#download', 'record.txt');
    assert.match(record.suggested, /^quarkfront-.*\.txt$/);
    const text = fs.readFileSync(record.file, 'utf8');
    assert.match(text, new RegExp(`^# end ${final.Tick} quit$`, 'm'));
    // The quick presses, as the game saw them: down for one tick, up on the next.
    for (const what of ['key 56', 'key 4', 'key 28', 'button 0'])
      seenOneTick(text, what);
    const replayed = execFileSync(native, ['--headless', '--input', record.file, '--dump', '-'],
                                  {encoding: 'utf8'});
    assert.strictEqual(JSON.parse(replayed).StateHash, final.StateHash);
    assert.strictEqual(finalText, replayed, 'dump() is what --dump writes, to the letter');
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
  });

  await step('"Watch a record" replays a native record to the same hashes', async () => {
    const record = path.join(scratch, 'tank-battle-record.txt');
    const games = path.join(path.dirname(__filename), '..', 'games');
    const natively = JSON.parse(execFileSync(native, ['--headless', '--input', path.join(games, 'tank-battle.txt'),
                                                     '--record', record, '--dump', '-'], {encoding: 'utf8'}));
    await page.setInputFiles('#watch-file', record);
    await page.waitForFunction(() => quarkfront.tick() > 0 && document.getElementById('notice').innerText === '');
    await hold('Digit5');  // as fast as it goes
    await page.waitForFunction(() => document.getElementById('notice').innerText.includes('Game over'),
                               null, {timeout: 120000});
    const checkpoints = fs.readFileSync(record, 'utf8').match(/^# hash /gm).length;
    assert.match(await notice(), new RegExp(`replayed to tick ${natively.Tick}, ` +
                                            `the same game at all ${checkpoints} checkpoints`));
  });

  await step('the page logs no error', async () => {
    assert.deepStrictEqual(errors, []);
  });

  // The heaviest tick, run again and again from the same state, as the native benchmarks run
  // it: its time is the median of the runs, as theirs is. The slower runs are shown too; on a
  // busy machine the page is held up now and then, and they tell by how much. It is a figure
  // for the reader, not a check: how busy the machine is must not decide whether a test passes.
  {
    const bench = await browser.newPage();
    await bench.goto(root + '/bench/worst-tick.html');
    const result = await bench.waitForFunction(() => window.worstTick, null, {timeout: 120000});
    const {median, ninetieth, slowest} = await result.jsonValue();
    console.log(`speed: the worst tick with its frame in the page: ${median.toFixed(1)} ms ` +
                `(median; goal under ${WorstTickGoal} ms), ${ninetieth.toFixed(1)} ms ` +
                `(nine runs in ten), ${slowest.toFixed(1)} ms (slowest)`);
    await bench.close();
  }

  await browser.close();
  server.close();
  fs.rmSync(scratch, {recursive: true});
})().catch(error => {
  console.error(error);
  process.exit(1);
});

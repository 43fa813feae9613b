// The web build in a real browser: Debian's chromium driven by puppeteer-core, each browser with
// a fresh profile, the site served from 127.0.0.1 as a static host serves it.
//
//   SNACK_WEB_SITE=build-web/site SNACK_NATIVE=build/snackstand node --test tests/web/
//
// The figures the goals are measured by (transfer, first frame, frames per second on a still and
// a busy page, wasm heap) are written to $SNACK_WEB_REPORT (default build-web/browser-report.json)
// and printed; no test asserts a time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from './static_server.mjs';
import { GamePage, launch, sleep, until } from './game_page.mjs';

const site = resolve(process.env.SNACK_WEB_SITE || 'build-web/site');
const native = process.env.SNACK_NATIVE ? resolve(process.env.SNACK_NATIVE) : '';
const reportPath = resolve(process.env.SNACK_WEB_REPORT || join(site, '..', 'browser-report.json'));
const work = mkdtempSync(join(tmpdir(), 'snack-web-test-'));
const report = {};

const TRANSITION = '.....................Loading The Desired Scene.....................';
const STARTING = '------------- Game is in the starting state ---------------';
const WINNING = '------------- Game is in the Winning state ---------------';
// A phone held sideways, as the game is played, and the same phone upright.
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const UPRIGHT = { ...PHONE, width: 390, height: 844 };
// The design's own aspect at a quarter of its size, so the canvas is the native picture scaled.
const QUARTER = { width: 384, height: 256, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const LEVEL = '?scene=3.1.DonutGamePlayScene&params=4,40,120,1&seed=3&set=PrivacyPanelShownOnce=1&set=ConsentSet=1';

let server;
before(async () => { server = await serve(site); });
after(async () => {
  await server?.close();
  writeFileSync(reportPath, JSON.stringify(report, null, 2) + '\n');
  console.log('browser report (' + reportPath + '):\n' + JSON.stringify(report, null, 2));
  rmSync(work, { recursive: true, force: true });
});

// Every file a first visit downloads (the service worker caches the same list), gzipped.
test('a first visit downloads the whole game in a few megabytes', () => {
  const sw = readFileSync(join(site, 'sw.js'), 'utf8');
  const files = [...sw.match(/const FILES = \[(.*)\];/)[1].matchAll(/'([^']+)'/g)].map((m) => m[1]).filter((f) => f !== './');
  for (const file of readdirSync(site)) if (file !== 'sw.js') assert.ok(files.includes(file), `${file} is cached for offline play`);
  files.push('sw.js');
  let raw = 0, gzipped = 0;
  for (const file of files) {
    const bytes = readFileSync(join(site, file));
    raw += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  report.transferBytesGzipped = gzipped;
  report.transferBytesRaw = raw;
  assert.ok(gzipped > 500000, 'the game, its assets and its page are all there');
});

// The first run of a new player, by touch, through the same screens a player goes through;
// then a reload keeps what was saved, and a reload without any network starts the game from the
// service worker's copy.
test('first run by touch, then progress kept over a reload and offline', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, PHONE);
    await game.load(server.url);
    const first = await game.state();
    report.firstFrameMsAfterNavigation = Math.round(first.firstFrameMs);
    assert.equal(first.audioPeak, 0, 'no sound before the first touch');

    const gone = (target) => async () => !(await game.pointOf(target));
    const logged = (line, times) => () => game.count(line) >= times;
    await game.tapUntil('OkButton', 'the privacy panel closed', gone('OkButton'));
    await game.tapUntil('AcceptButton', 'the ad question answered', gone('AcceptButton'));
    await until('sound after the first touch', async () => (await game.state()).audioPeak > 0.001, 10000);
    const heard = await game.state();
    assert.ok(heard.audioStates.includes('running'), `an audio context runs: ${heard.audioStates}`);
    report.audioPeakAfterFirstTouch = Number(heard.audioPeak.toFixed(3));

    await game.tapUntil('Play', 'the area screen loading', logged(TRANSITION, 1));
    await game.tapUntil('DonutAreaButton', 'the donut map loading', logged(TRANSITION, 2), { settleMs: 2500 });
    await game.tapUntil('Level1', 'level 1 loading', logged(TRANSITION, 3), { settleMs: 2500 });
    await game.waitForLine(STARTING);
    await game.tapUntil('Canvas/StartingPage/StartButton', 'the level under way', () => game.pointOf('PauseButton'),
                        { settleMs: 1500 });
    assert.equal(game.count(TRANSITION), 3, 'one load per tap that opened a screen');
    report.wasmHeapBytesAfterFirstRun = (await game.state()).heapBytes;

    // Leaving the tab pauses the level as leaving the app does; back on it, the back gesture is
    // the game's back key and closes the pause page.
    await setHidden(game.page, true);
    await game.waitForTarget('Canvas/PausePage/HomeButton', 5000);
    await setHidden(game.page, false);
    await sleep(800);
    await game.page.evaluate(() => history.back());
    await until('the pause page closed by the back gesture', async () => !(await game.pointOf('Canvas/PausePage/HomeButton')), 5000);
    // Held upright, the game pauses under the hint to turn the phone.
    await game.page.setViewport({ ...UPRIGHT, isLandscape: false });
    await game.waitForTarget('Canvas/PausePage/HomeButton', 5000);
    await game.page.setViewport({ ...PHONE, isLandscape: true });
    assert.deepEqual(game.errors(), []);
    assert.deepEqual(game.pageErrors, []);
    await sleep(500);  // the last writes reach IndexedDB

    await game.load(server.url, '?print-store');
    for (const line of ['ConsentSet=1', 'PrivacyPanelShownOnce=1'])
      assert.ok(game.lines.includes(line), `${line} kept over the reload: ${game.lines.join(' | ')}`);
    assert.equal(await game.pointOf('OkButton'), null, 'the privacy panel is not shown again');

    // Offline: the server is gone; the service worker answers every request.
    await until('the service worker in control', () => game.page.evaluate(() => !!navigator.serviceWorker.controller));
    await server.close();
    await game.load(server.url, '?print-store');
    assert.ok(game.lines.includes('PrivacyPanelShownOnce=1'), 'progress there offline too');
    assert.deepEqual(game.errors(), []);
  } finally {
    await browser.close();
    if (server) server = await serve(site);
  }
});

// A new build's service worker caches the new files and deletes the old version's cache.
test('a new version replaces the old offline copy', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, PHONE);
    await game.load(server.url);
    const caches = () => game.page.evaluate(() => caches.keys());
    const [old] = await until('the first version cached', async () => {
      const names = await caches();
      return names.length === 1 && (await game.page.evaluate(() => !!navigator.serviceWorker.controller)) && names;
    });
    server.rewrite['/sw.js'] = (text) => text.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'");
    await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    const names = await until('only the new version cached', async () => {
      const now = await caches();
      return now.length === 1 && now[0] !== old && now;
    });
    assert.equal(names[0], old + '-next');
  } finally {
    delete server.rewrite['/sw.js'];
    await browser.close();
  }
});

// A quick mouse click presses and lifts within one frame: still a tap.
test('a mouse click within one frame is a tap', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, { width: 1152, height: 768, deviceScaleFactor: 1 });
    await game.load(server.url);
    const ok = await game.waitForTarget('OkButton');
    await sleep(1200);
    await game.page.mouse.move(ok.x, ok.y);
    await game.page.mouse.down();
    await game.page.mouse.up();
    await until('the privacy panel closed by the click', async () => !(await game.pointOf('OkButton')));
  } finally {
    await browser.close();
  }
});

// A level's starting page drawn by the browser matches the native headless picture of the same
// scene, both at a quarter of the design size.
test('a level looks as it does natively', { skip: !native && 'SNACK_NATIVE names no native build' }, async () => {
  const nativePng = join(work, 'native.png');
  execFileSync(native, ['--headless', '--scene', '3.1.DonutGamePlayScene', '--params', '4,40,120,1', '--seed', '3',
    '--set', 'PrivacyPanelShownOnce=1', '--set', 'ConsentSet=1', '--save', join(work, 'native.db'),
    '--seconds', '3', '--screenshot', nativePng], { stdio: 'ignore' });
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, QUARTER);
    await game.load(server.url, LEVEL);
    await game.waitForLine(STARTING);
    await until('3 s of the scene', async () => (await game.page.evaluate(() => performance.now() - window.snackPage.firstFrameMs)) > 3000);
    const webPng = join(work, 'web.png');
    await game.canvasPng(webPng);
    const diff = await compare(browser, readFileSync(nativePng), readFileSync(webPng), QUARTER.width, QUARTER.height);
    report.levelPictureMeanDifference = Number(diff.mean.toFixed(2));
    report.levelPictureDifferingShare = Number(diff.differing.toFixed(4));
    assert.ok(diff.mean < 8, `mean channel difference ${diff.mean.toFixed(2)} of 255`);
    assert.ok(diff.differing < 0.05, `${(diff.differing * 100).toFixed(1)} % of pixels differ clearly`);
  } finally {
    await browser.close();
  }
});

// The bot plays a level named in the address to its win; the page keeps its frame rate on the
// still menu and during the busy level, and the wasm heap stays small.
test('an autoplay level from the query string wins', async () => {
  const browser = await launch();
  try {
    // A level map standing still, then a level the bot plays; each measured once the page has
    // settled its drawing resolution (page.js lowers it while frames are slow).
    const still = await GamePage.open(browser, PHONE);
    await still.load(server.url, '?scene=3.0.DonutSelectionScene&set=PrivacyPanelShownOnce=1&set=ConsentSet=1');
    await sleep(8000);
    report.framesPerSecondStillPage = Number((await still.framesPerSecond(3000)).toFixed(1));
    report.pixelRatioStillPage = Number((await still.state()).pixelRatio.toFixed(2));
    await still.page.close();

    const game = await GamePage.open(browser, PHONE);
    await game.load(server.url, LEVEL + '&autoplay');
    await game.waitForLine(STARTING);
    await sleep(8000);
    report.framesPerSecondBusyLevel = Number((await game.framesPerSecond(3000)).toFixed(1));
    report.pixelRatioBusyLevel = Number((await game.state()).pixelRatio.toFixed(2));
    await game.waitForLine(WINNING, 1, 240000);
    await until('the run ended by the bot', async () => (await game.state()).exitStatus !== null, 60000);
    const end = await game.state();
    assert.equal(end.exitStatus, 0);
    report.wasmHeapBytesAfterLevel = end.heapBytes;
    assert.deepEqual(game.errors(), []);
  } finally {
    await browser.close();
  }
});

// A write the browser's storage refuses shows the player the same notice as a full disk.
test('a write the browser cannot store shows the unsaved-progress notice', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, PHONE, {
      beforeLoad: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.snackStorageFull) throw new DOMException('the quota is used up', 'QuotaExceededError');
          return put.apply(this, args);
        };
      },
    });
    await game.load(server.url);
    await game.waitForTarget('OkButton');
    await sleep(1500);
    assert.deepEqual(game.errors(), []);
    await game.page.evaluate(() => { window.snackStorageFull = true; });
    await game.tap('OkButton', 0);  // writes that the privacy panel was shown
    await until('the lost write reported', () => game.errors().some((l) => l.includes("did not reach the device's storage")));
    await game.waitForTarget(':Toast', 5000);  // the unsaved-progress note
  } finally {
    await browser.close();
  }
});

// Pictures of the menu, a map and a level on a phone held sideways and upright, for people to
// look at (build-web/screenshots/); upright, the page asks to turn the phone.
test('screenshots at a phone size', async () => {
  const shots = join(site, '..', 'screenshots');
  mkdirSync(shots, { recursive: true });
  const pages = [
    ['menu', '?set=PrivacyPanelShownOnce=1&set=ConsentSet=1', 'Play'],
    ['map', '?scene=3.0.DonutSelectionScene&set=PrivacyPanelShownOnce=1&set=ConsentSet=1', 'Level1'],
    ['level', LEVEL, 'Canvas/StartingPage/StartButton'],
  ];
  const browser = await launch();
  try {
    for (const [orientation, viewport] of [['landscape', PHONE], ['upright', UPRIGHT]]) {
      for (const [name, query, target] of pages) {
        const game = await GamePage.open(browser, viewport);
        await game.load(server.url, query);
        await game.waitForTarget(target);
        await sleep(2500);
        const file = join(shots, `${name}-${orientation}.png`);
        await game.page.screenshot({ path: file });
        assert.ok(statSync(file).size > 20000, `${file} shows a picture`);
        if (orientation === 'upright')
          assert.ok(await game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
                    'upright, the page asks to turn the phone');
        await game.page.close();
      }
    }
  } finally {
    await browser.close();
  }
});

// A browser without WebAssembly is told why the game cannot start, in the page's own words.
test('a browser without WebAssembly gets a clear message', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, PHONE, { beforeLoad: () => { delete window.WebAssembly; } });
    await game.page.goto(server.url, { waitUntil: 'load' });
    const text = await until('the message', () => game.page.evaluate(() => {
      const m = document.getElementById('message');
      return !m.hidden && m.textContent;
    }), 10000);
    assert.match(text, /cannot run WebAssembly/);
  } finally {
    await browser.close();
  }
});

// The page as hidden (or shown again) to the game, as switching tabs makes it.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Compares two PNGs scaled to w x h in the browser's own decoder: the mean difference of the
// colour channels (0 to 255) and the share of pixels where a channel differs by more than 48.
async function compare(browser, pngA, pngB, w, h) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b, width, height) => {
      const pixels = async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const g = canvas.getContext('2d');
        g.imageSmoothingQuality = 'high';
        g.drawImage(image, 0, 0, width, height);
        return g.getImageData(0, 0, width, height).data;
      };
      const [pa, pb] = [await pixels(a), await pixels(b)];
      let sum = 0, differing = 0;
      for (let i = 0; i < pa.length; i += 4) {
        let most = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(pa[i + c] - pb[i + c]);
          sum += d;
          if (d > most) most = d;
        }
        if (most > 48) ++differing;
      }
      return { mean: sum / (width * height * 3), differing: differing / (width * height) };
    }, 'data:image/png;base64,' + pngA.toString('base64'), 'data:image/png;base64,' + pngB.toString('base64'), w, h);
  } finally {
    await page.close();
  }
}

// The game's page in a browser, as the browser tests drive it: Debian's chromium through
// puppeteer-core, a fresh profile per browser, the page's log collected, and taps aimed at the
// objects replays name (Module._snack_web_touch_point answers where a finger would touch them).
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

export const STEP_TIMEOUT_MS = 30000;

// The chromium on PATH, or $CHROMIUM.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (Debian package chromium), or set CHROMIUM');
}

// A browser with a new, empty profile; close() removes the profile too.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'snack-web-profile-'));
  const args = [
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium refuses to start as root without it
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
                                           protocolTimeout: 120000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Watches the game's audio from the page's first script on: the peak of every block SDL's
// ScriptProcessorNode writes, and the audio contexts made. Headless chromium lets audio start
// without a gesture; a phone's browser does not, so each context starts suspended here, as there,
// until something resumes it (the page's first touch).
function watchAudio() {
  const audio = (window.snackAudio = { peak: 0, blocks: 0, contexts: [] });
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  class Watched extends Original {
    constructor(...args) {
      super(...args);
      audio.contexts.push(this);
      if (!navigator.userActivation || !navigator.userActivation.hasBeenActive) this.suspend();
    }
  }
  window.AudioContext = window.webkitAudioContext = Watched;
  const property = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    get: property.get,
    set(handler) {
      property.set.call(this, handler && function (event) {
        const result = handler.call(this, event);
        ++audio.blocks;
        for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
          for (const v of event.outputBuffer.getChannelData(c)) if (Math.abs(v) > audio.peak) audio.peak = Math.abs(v);
        return result;
      });
    },
  });
}

export async function until(what, test, timeoutMs = STEP_TIMEOUT_MS, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, everyMs));
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class GamePage {
  // A tab of browser at a viewport ({width, height, deviceScaleFactor, hasTouch, isMobile}).
  static async open(browser, viewport, { beforeLoad } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ isLandscape: viewport.width > viewport.height, ...viewport });
    await page.evaluateOnNewDocument(watchAudio);
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    return new GamePage(page);
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    this.pageErrors = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.pageErrors.push(e.message));
  }

  // Goes to the site with a query string and waits for the game's first frame.
  async load(url, query = '') {
    this.lines.length = 0;
    await this.page.goto(url + query, { waitUntil: 'load' });
    await this.waitForLine('first frame shown');
  }

  count(line) { return this.lines.filter((l) => l === line).length; }
  errors() { return this.lines.filter((l) => l.startsWith('ERROR: ')); }

  async waitForLine(line, times = 1, timeoutMs = STEP_TIMEOUT_MS) {
    await until(`${times} x "${line}" in the log (last lines: ${this.lines.slice(-5).join(' | ')})`,
                () => this.count(line) >= times, timeoutMs);
  }

  // Where a finger touches the target, in CSS pixels of the page; null when it is not there, or
  // off the canvas (a page moved or scaled away).
  async pointOf(target) {
    return this.page.evaluate((t) => {
      if (!window.Module || !Module.ccall) return null;
      const at = Module.ccall('snack_web_touch_point', 'number', ['string'], [t]);
      if (!at) return null;
      const canvas = Module.canvas, rect = canvas.getBoundingClientRect();
      const x = Module.HEAPF32[at >> 2], y = Module.HEAPF32[(at >> 2) + 1];
      if (!(x >= 0 && y >= 0 && x < canvas.width && y < canvas.height)) return null;
      return { x: rect.left + (x * rect.width) / canvas.width, y: rect.top + (y * rect.height) / canvas.height };
    }, target);
  }

  async waitForTarget(target, timeoutMs = STEP_TIMEOUT_MS) {
    return until(`@${target} on screen`, () => this.pointOf(target), timeoutMs);
  }

  // Taps the target with a finger once it is there and has stood still for settleMs (fades and
  // pop-ups end first, as a player waits for them).
  async tap(target, settleMs = 1200) {
    await this.waitForTarget(target);
    await sleep(settleMs);
    const at = await this.waitForTarget(target);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  async waitForGone(target, timeoutMs = STEP_TIMEOUT_MS) {
    await until(`@${target} gone`, async () => !(await this.pointOf(target)), timeoutMs);
  }

  // Taps the target until effect() holds: a tap that a fade or a pop-up still caught (a slow
  // frame holds the game's clock back) is tapped again, up to tries times.
  async tapUntil(target, what, effect, { settleMs = 1200, tries = 3, waitMs = 6000 } = {}) {
    for (let i = 1; ; ++i) {
      await this.tap(target, settleMs);
      try {
        return await until(what, effect, waitMs);
      } catch (e) {
        if (i >= tries) throw e;
      }
    }
  }

  // The page's own figures and state.
  async state() {
    return this.page.evaluate(() => ({
      firstFrameMs: window.snackPage.firstFrameMs,
      exitStatus: window.snackPage.exitStatus,
      pixelRatio: window.snackPage.pixelRatio,
      heapBytes: window.Module && Module.HEAPU8 ? Module.HEAPU8.length : 0,
      audioPeak: window.snackAudio.peak,
      audioBlocks: window.snackAudio.blocks,
      audioStates: window.snackAudio.contexts.map((c) => c.state),
    }));
  }

  // Frames the browser runs per second (the game's loop is its animation frames), over ms.
  async framesPerSecond(ms = 3000) {
    return this.page.evaluate((span) => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = (now) => {
        ++frames;
        if (now - start < span) requestAnimationFrame(tick);
        else resolve((frames - 1) / ((now - start) / 1000));
      };
      requestAnimationFrame(tick);
    }), ms);
  }

  // The canvas as a PNG data URL of its backing pixels.
  async canvasPng(path) {
    const canvas = await this.page.$('#canvas');
    return canvas.screenshot({ path });
  }
}

// The page that loads and hosts the game (the browser build).
//
// It checks for WebAssembly and WebGL, registers the service worker (sw.js: every file cached on
// the first visit, so the game starts offline), downloads the game's code and its packaged assets
// with one loading bar, and hands them to emscripten's runtime (the Module object). The game's
// log goes to the console, error lines to console.error. The page keeps the browser's own
// gestures off the game (scroll, zoom, text selection, the long-press menu), asks for fullscreen
// in landscape on the first tap where the browser allows it, turns the back gesture into the
// game's back key, lowers the drawing resolution on a device too slow for it, and shows its own
// message when the game ends or cannot start.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const bar = loading.querySelector('.bar');
  const status = loading.querySelector('.status');
  const message = document.getElementById('message');

  // What the tests and the benchmark read: when the first frame showed, and the log so far.
  const page = (window.snackPage = { firstFrameMs: null, lines: [], exitStatus: null, pixelRatio: 1 });

  function show(title, text, again) {
    loading.hidden = true;
    document.body.classList.remove('playing');
    message.querySelector('.title').textContent = title;
    message.querySelector('.text').textContent = text;
    const button = message.querySelector('.again');
    button.hidden = !again;
    button.onclick = () => location.reload();
    message.hidden = false;
  }

  function missing() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run WebAssembly, which the game is made of. Try a current Chrome, Firefox, Safari or Edge.';
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl')))
      return 'This browser has WebGL turned off or missing, and the game draws with it. Turn on hardware acceleration, or try another browser.';
    return null;
  }

  // Bytes as the bar shows them.
  function megabytes(n) { return (n / 1048576).toFixed(1) + ' MB'; }

  // Downloads every file, one bar for all: sizes come from site.json, written by the build.
  async function download(site) {
    const names = ['snackstand.wasm', 'snackstand.data'];
    const total = names.reduce((sum, name) => sum + (site.files[name] || 0), 0);
    let done = 0;
    const progress = () => {
      const share = total ? Math.min(1, done / total) : 0;
      fill.style.width = (share * 100).toFixed(1) + '%';
      bar.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      status.textContent = 'Loading… ' + megabytes(done) + ' of ' + megabytes(total);
    };
    progress();
    const fetchOne = async (name) => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) {
        const whole = await response.arrayBuffer();
        done += whole.byteLength;
        progress();
        return whole;
      }
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const { done: end, value } = await reader.read();
        if (end) break;
        parts.push(value);
        size += value.length;
        done += value.length;
        progress();
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const part of parts) { bytes.set(part, at); at += part.length; }
      return bytes.buffer;
    };
    return Promise.all(names.map(fetchOne));
  }

  function addScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(script);
    });
  }

  function logLine(text) {
    page.lines.push(text);
    if (text.startsWith('ERROR: ')) console.error(text); else console.log(text);
    if (text === 'first frame shown' && page.firstFrameMs === null) {
      page.firstFrameMs = performance.now();
      loading.hidden = true;
      document.body.classList.add('playing');
      if (page.onPlaying) page.onPlaying();
    }
  }

  function guardGestures() {
    const stop = (e) => e.preventDefault();
    document.addEventListener('contextmenu', stop);
    document.addEventListener('gesturestart', stop);  // Safari's pinch
    document.addEventListener('dblclick', stop);
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('selectstart', stop);
    // Fullscreen and landscape on the first tap, where the browser allows it (a user gesture).
    const full = () => {
      const root = document.documentElement;
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request || document.fullscreenElement) return;
      Promise.resolve(request.call(root, { navigationUI: 'hide' }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    };
    canvas.addEventListener('pointerdown', full, { once: true });
    // The back gesture is the game's back key: one history entry stands between the game and
    // the page before it, and each back gesture is answered and the entry put back.
    history.replaceState({ snack: 'base' }, '');
    history.pushState({ snack: 'game' }, '');
    window.addEventListener('popstate', () => {
      if (page.exitStatus !== null) return;
      if (window.Module && Module._snack_web_back) Module._snack_web_back();
      history.pushState({ snack: 'game' }, '');
    });
  }

  // The game draws at the device's pixel ratio while the device keeps up: when the frame rate
  // stays under kSlowFps for a second of play, the ratio the game sees steps down (never under
  // 1), so a phone without the fill rate for every pixel (or a software WebGL) plays smoothly at
  // a slightly softer picture. It never steps back up within a visit, so it cannot oscillate.
  // SDL reads the ratio through the global devicePixelRatio on each resize event.
  function adaptResolution() {
    const kSlowFps = 50, kStep = 0.75, kWarmupMs = 1500;
    const device = window.devicePixelRatio || 1;
    let ratio = device;
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => ratio });
    page.pixelRatio = ratio;
    let windowStart = 0, frames = 0, settleUntil = performance.now() + kWarmupMs;
    const tick = (now) => {
      if (page.exitStatus !== null) return;
      requestAnimationFrame(tick);
      if (document.visibilityState !== 'visible' || now < settleUntil || page.firstFrameMs === null) {
        windowStart = now;
        frames = 0;
        return;
      }
      ++frames;
      if (now - windowStart < 1000) return;
      const fps = (frames * 1000) / (now - windowStart);
      windowStart = now;
      frames = 0;
      if (fps >= kSlowFps || ratio <= 1) return;
      ratio = Math.max(1, ratio * kStep);
      page.pixelRatio = ratio;
      settleUntil = now + kWarmupMs;
      console.log('drawing at ' + ratio.toFixed(2) + ' pixels per point (' + fps.toFixed(0) + ' frames per second at ' +
                  (ratio / kStep).toFixed(2) + ')');
      window.dispatchEvent(new Event('resize'));
    };
    requestAnimationFrame(tick);
  }

  // Upright, the page asks to turn the phone (page.css) and the game pauses under the hint, as
  // when the app loses focus; turned back, it goes on.
  function watchOrientation() {
    const upright = window.matchMedia('(orientation: portrait) and (max-width: 900px)');
    let covered = false;
    const apply = () => {
      const now = upright.matches && document.body.classList.contains('playing');
      if (now === covered || !window.Module || !Module._snack_web_page_covered) return;
      covered = now;
      Module._snack_web_page_covered(covered ? 1 : 0);
    };
    upright.addEventListener('change', apply);
    page.onPlaying = apply;
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('no offline copy: ' + e.message));
  }

  async function start() {
    const why = missing();
    if (why) return show('Snack Stand cannot start here', why, false);
    registerWorker();
    guardGestures();
    adaptResolution();
    watchOrientation();
    let site;
    try {
      site = await (await fetch('site.json', { cache: 'no-cache' })).json();
    } catch (e) {
      return show('Snack Stand cannot load', 'The game\'s files cannot be reached (' + e.message + '). Check the connection and try again.', true);
    }
    let wasm, data;
    try {
      [wasm, data] = await download(site);
    } catch (e) {
      return show('Snack Stand cannot load', 'A download failed (' + e.message + '). Check the connection and try again.', true);
    }
    status.textContent = 'Starting…';
    window.Module = {
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: (name) => (name.endsWith('snackstand.data') ? data : null),
      locateFile: (path) => path,
      print: logLine,
      printErr: logLine,
      onGameExit: (code) => {
        page.exitStatus = code;
        if (code === 0) show('Thanks for playing', 'Your progress is saved in this browser.', true);
        else show('Snack Stand stopped', 'The game ended with an error (status ' + code + '); the console says why.', true);
      },
      onAbort: (what) => {
        page.exitStatus = -1;
        show('Snack Stand stopped', 'Something went wrong inside the game (' + what + ').', true);
      },
    };
    try {
      await addScript('snackstand.data.js');
      await addScript('snackstand.js');
    } catch (e) {
      show('Snack Stand cannot load', e.message, true);
    }
  }

  start();
})();

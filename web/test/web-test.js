// The web build in headless Chromium at phone viewports, with touch (make web-test).
//   node web-test.js URL CHROMIUM SHOTS_DIR PLAY_SECONDS
// Per viewport, in a fresh browser profile: the page's icons are the program's; the menu
// appears; the canvas fills the viewport at the pixel ratio the page chose; a tap on PLAY starts a game;
// taps throw and the score rises; a reload keeps the best score and the coins; the knife
// collection opens; the page hidden and shown pauses and resumes; the sound runs after a tap
// under the phone's sound policy; a turn to landscape shows the turn-the-phone hint and holds
// the game, a turn back works the pixel ratio out for the new size; a window wider than 3:4 or
// taller than 9:21 letterboxes the canvas to that limit, one between fills; no Content-Security-Policy
// violation. Screenshots of the menu, a level in play, the knife collection, the hint and the
// menu under a notch. Then, on a desktop browser's window, the game in a frame
// (web/site/embed.html) takes the mouse and the keys Space, M and Escape. The page's language: a visit with ?lang=ja, ?lang=ar and ?lang=hi
// shows the menu in that table with every character drawn (screenshots web-menu-CODE.png) and
// fetches that language's own faces and no others; the English visits fetch none; the worker
// keeps the faces, so the Japanese visit again offline is in Japanese, and its settings' labels
// wrap between characters (a Japanese text has no spaces to break at; screenshot
// web-settings-ja.png); a browser whose language list says Japanese starts in Japanese. On the
// first viewport it also plays PLAY_SECONDS and prints the frame figures beside those of a bare
// WebGL page of the same size (web/test/lib.js); speed is printed, never asserted.
'use strict';
const { chromium } = require('playwright-core');
const path = require('path');
const lib = require('./lib');

const [url, executable, shots, playSecondsText] = process.argv.slice(2);
const playSeconds = Number(playSecondsText || 30);
const viewports = [
  { name: '390x844', width: 390, height: 844, scale: 3 },
  { name: '412x915', width: 412, height: 915, scale: 2.625 },
];
const kDesignWidth = 720;  // the page never draws the canvas with fewer pixels across

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
const { sleep, dump } = lib;

async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    try {
      last = await dump(page);
      if (test(last)) return last;
    } catch (e) { /* the game is still loading */ }
    await sleep(100);
  }
  check(false, `${what} (waited ${timeoutMs / 1000} s)`);
  return last;
}

async function menuReady(page) {
  const ready = await lib.menuReady(page);
  if (!ready.dump) check(false, `the menu appears (waited 30 s; open: ${ready.open})`);
  return ready.dump;
}

const tapButton = (page, windowClass, handler) =>
  lib.tapButton(page, windowClass, handler, (what) => check(false, what));

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function synced(page) {
  await waitFor(page, 'the store reached the browser', (d) => d.web.storageSyncsDone >= d.web.storageSyncsStarted, 5000);
}

// The favicon, the home-screen icon and the manifest's icons: PNG pictures of the sizes named,
// loaded from the site.
async function checkIcons(page) {
  const icons = await page.evaluate(async () => {
    const size = (src) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve({ src, w: img.naturalWidth, h: img.naturalHeight });
      img.onerror = () => resolve({ src, w: 0, h: 0 });
      img.src = src;
    });
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const links = [...document.querySelectorAll('link[rel=icon], link[rel=apple-touch-icon]')]
      .map((l) => ({ src: l.getAttribute('href'), sizes: l.getAttribute('sizes'), type: l.type || 'image/png' }));
    const all = [...links, ...manifest.icons];
    return Promise.all(all.map(async (i) => ({ ...i, ...(await size(i.src)) })));
  });
  const fine = icons.length >= 4 && icons.every((i) => /\.png$/.test(i.src) && i.type === 'image/png' &&
                                                  i.w > 0 && i.sizes === `${i.w}x${i.h}`);
  const named = ['192x192', '512x512', '180x180'].every((s) => icons.some((i) => i.sizes === s));
  check(fine && named, `the page's icons are PNG pictures of their sizes (${icons.map((i) => `${i.src} ${i.w}x${i.h}`).join(', ')})`);
}

// The further faces (fonts/) a page asked for, by file name.
function facesFetched(page) {
  const names = [];
  page.on('request', (r) => {
    const p = new URL(r.url()).pathname;
    if (p.includes('/fonts/')) names.push(p.split('/').pop());
  });
  return names;
}
const englishFaces = [];

// What the menu's labels show, and how many of their characters have no glyph.
function menuTexts(d) {
  const texts = Object.values((d.layout && d.layout.texts) || {});
  return { shown: texts.map((t) => t.text).join(' '), missing: texts.reduce((n, t) => n + (t.missingGlyphs || 0), 0), count: texts.length };
}

async function run(browser, vp, first) {
  console.log(`--- ${vp.name} (device pixel ratio ${vp.scale}, touch)`);
  const contextOptions = {
    viewport: { width: vp.width, height: vp.height }, deviceScaleFactor: vp.scale, isMobile: true, hasTouch: true,
    locale: 'en-US',
  };
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const faces = facesFetched(page);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (/Aborted|exception|RuntimeError|Content Security Policy|Refused to/i.test(m.text())) errors.push(m.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.zestwickTimes && window.zestwickTimes.firstFrame, null, { timeout: 60000 });
  const times = await page.evaluate(() => window.zestwickTimes);
  console.log(`     first paint ${times.firstPaint ? times.firstPaint.toFixed(0) : '?'} ms (the loading screen; the GL probe, two frames after it, at ` +
              `${times.probeAt.toFixed(0)} ms), first menu frame ${times.firstFrame.toFixed(0)} ms after the page's start; ` +
              `persistent storage ${times.storagePersisted === true ? 'granted' : 'not granted (headless answers no)'}`);
  if (first) await checkIcons(page);
  let d = await menuReady(page);
  if (first) {
    // The site answers its own remote switch and links: cc.txt beside the page, the terms page.
    const site = await page.evaluate(async () => ({
      terms: (await fetch('term.html')).status, privacy: (await fetch('privacy.html')).status,
      csp: (await fetch('./')).headers.get('Content-Security-Policy'),
    }));
    const remote = d && d.remote;
    check(remote && remote.applied.includes('1') && !remote.error && site.terms === 200 && site.privacy === 200,
          `the remote switch comes from the site's own cc.txt (${remote ? JSON.stringify(remote.applied) : '?'}), its terms and privacy pages are there`);
    check(site.csp && site.csp.includes("script-src 'self' 'wasm-unsafe-eval' 'sha256-"), `the server sends the page's Content-Security-Policy`);
  }
  const menuAt = await page.evaluate(() => performance.now());
  check(d && d.windows.includes('MainMenuWindow'), `the menu appears (${menuAt.toFixed(0)} ms after the page's start, the game's own loading screen included)`);
  await sleep(800);
  await page.screenshot({ path: path.join(shots, `web-menu-${vp.name}.png`) });

  await tapButton(page, 'MainMenuWindow', 'StartGame');
  d = await waitFor(page, 'a tap on PLAY starts a game', (x) => x.windows.includes('GameMainWindow') && x.game && x.game.level >= 1);
  check(d && d.windows.includes('GameMainWindow'), 'a tap on PLAY starts a game');
  await sleep(1000);
  const before = (await dump(page)).game.score;
  for (let i = 0; i < 3; i++) { await lib.tapThrow(page); await sleep(500); }
  d = await waitFor(page, 'taps throw and the score rises', (x) => x.game && x.game.score > before, 5000);
  check(d && d.game && d.game.score > before, `taps throw and the score rises (${before} -> ${d && d.game ? d.game.score : '?'})`);
  await page.screenshot({ path: path.join(shots, `web-level-${vp.name}.png`) });
  const sound = await page.evaluate(() => Module.zestwickAudioState());
  check(sound === 'running', `after taps alone the sound runs under the phone's sound policy (AudioContext ${sound})`);

  // Play until a game has ended, so a best score exists to keep.
  const played = await lib.play(page, first ? playSeconds : 12);
  // The canvas as it was played: the device's pixel ratio, or the design width when the page
  // found it could not draw that many pixels in time (web/site/index.html).
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, ratio: Module.zestwickPixelRatio(),
             lowered: window.zestwickTimes.pixelRatio };
  });
  const floor = Math.min(vp.scale, kDesignWidth / canvas.cssW);
  check(canvas.cssW === vp.width && canvas.cssH === vp.height && Math.abs(canvas.w - canvas.cssW * canvas.ratio) <= 2 &&
        Math.abs(canvas.h - canvas.cssH * canvas.ratio) <= 2 && canvas.ratio >= floor - 1e-6 && canvas.ratio <= vp.scale,
        `the canvas fills the ${vp.name} viewport at the pixel ratio the page chose (${canvas.w}x${canvas.h} pixels in ${canvas.cssW}x${canvas.cssH}; ` +
        (canvas.lowered && canvas.lowered.why ? `lowered from ${canvas.lowered.from} to ${canvas.lowered.to.toFixed(3)} from the start: ${canvas.lowered.why})` :
         canvas.lowered ? `lowered from ${canvas.lowered.from} to ${canvas.lowered.to.toFixed(3)} after two spans of 120 frames with 12 or more late (${canvas.lowered.late} in the second), ` +
                          `${(canvas.lowered.at / 1000).toFixed(1)} s after the page's start)`
                        : `the device's ${vp.scale})`));
  if (first) {
    console.log(`     ${playSeconds} s of play at ${canvas.w}x${canvas.h}: ${lib.describeIntervals(played.intervals)}`);
    console.log(`       ${lib.describeCost(played.cost)}`);
    console.log(`       ${lib.describeLate(played.late)}`);
    if (canvas.lowered && canvas.lowered.at > played.frames[0]) {
      const after = played.frames.filter((t) => t > canvas.lowered.at + 1000);
      if (after.length > 60) console.log(`       from a second after the pixel ratio was lowered: ${lib.describeIntervals(lib.intervalStats(after))}`);
    }
    // The yardstick at the size played, and at the device's ratio when the page lowered it.
    const sizes = [{ w: canvas.w, h: canvas.h }];
    const full = { w: Math.round(canvas.cssW * vp.scale), h: Math.round(canvas.cssH * vp.scale) };
    if (Math.abs(full.w - canvas.w) > 2) sizes.push(full);
    for (const size of sizes) {
      const bare = await lib.bareFrames(browser, contextOptions, size.w, size.h, playSeconds);
      console.log(`     bare page (WebGL cleared every frame) at ${size.w}x${size.h}: ${lib.describeIntervals(bare)}`);
    }
  }
  d = await waitFor(page, 'a game ended with a best score', (x) => x.game && x.game.best > 0, 30000);
  await synced(page);
  d = await dump(page);
  const kept = { best: d.game ? d.game.best : undefined, coins: d.coins };
  await page.reload();
  await page.waitForFunction(() => window.zestwickTimes && window.zestwickTimes.firstFrame, null, { timeout: 60000 });
  d = await menuReady(page);
  check(d && d.game && d.game.best === kept.best && d.coins === kept.coins && kept.best > 0,
        `a reload keeps the best score and the coins (best ${kept.best} -> ${d && d.game ? d.game.best : '?'}, coins ${kept.coins} -> ${d ? d.coins : '?'})`);

  await tapButton(page, 'MainMenuWindow', 'openChooseWindow');
  d = await waitFor(page, 'the knife collection opens', (x) => x.windows.includes('ChooseSetsWindow'));
  check(d && d.windows.includes('ChooseSetsWindow'), 'the knife collection opens');
  await sleep(800);
  await page.screenshot({ path: path.join(shots, `web-knives-${vp.name}.png`) });

  await setHidden(page, true);
  d = await dump(page);
  const frameHidden = d.frame;
  await sleep(700);
  const d2 = await dump(page);
  check(d.web.background && d2.frame === frameHidden, `the page hidden pauses the game (frame ${frameHidden} -> ${d2.frame})`);
  await setHidden(page, false);
  await sleep(500);
  const d3 = await dump(page);
  check(!d3.web.background && d3.frame > frameHidden, `the page shown again resumes it (frame ${frameHidden} -> ${d3.frame})`);

  if (first) await rotate(page, vp);
  if (first) await shapes(page, vp);
  if (first) await record(page);

  check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
  englishFaces.push(...faces);
  await context.close();
}

// A turn to landscape: the hint to turn the phone back, the game held; a turn back: the game
// goes on at a pixel ratio worked out for the portrait size again.
async function rotate(page, vp) {
  await page.setViewportSize({ width: vp.height, height: vp.width });
  await sleep(700);
  const side = await page.evaluate(() => ({ hint: document.getElementById('turn').classList.contains('shown'),
                                            dump: JSON.parse(Module.zestwickDump()) }));
  check(side.hint && side.dump.web.background, `in landscape the page asks to turn the phone and holds the game`);
  await page.screenshot({ path: path.join(shots, `web-turn-${vp.name}.png`) });
  await page.setViewportSize({ width: vp.width, height: vp.height });
  await sleep(700);
  const back = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { hint: document.getElementById('turn').classList.contains('shown'), w: c.width, cssW: r.width,
             ratio: Module.zestwickPixelRatio(), background: JSON.parse(Module.zestwickDump()).web.background };
  });
  const floor = Math.min(vp.scale, kDesignWidth / back.cssW);
  check(!back.hint && !back.background && Math.abs(back.w - back.cssW * back.ratio) <= 2 && back.ratio >= floor - 1e-6,
        `upright again the game goes on, ${back.w} pixels across ${back.cssW} at ratio ${back.ratio.toFixed(3)}`);
}

// Windows of other shapes: between 3:4 and 9:21 the canvas fills the window, beyond it gets the
// largest rectangle of the nearer limit, centred; a notch and a home indicator (the safe area's
// insets, as a notched phone reports them) are left out. The game lays out for each (its screen
// size follows the backing store) and PLAY stays on the canvas.
async function shapes(page, vp) {
  if ((await dump(page)).windows.includes('ChooseSetsWindow')) await tapButton(page, 'ChooseSetsWindow', 'callHome');
  await sleep(600);
  await menuReady(page);
  const cdp = await page.context().newCDPSession(page);
  const cases = [
    { what: '3:4 exactly', width: 600, height: 800, at: [0, 0, 600, 800] },
    { what: '9:21 exactly', width: 360, height: 840, at: [0, 0, 360, 840] },
    { what: 'square, held to 3:4', width: 800, height: 800, at: [100, 0, 600, 800] },
    { what: 'taller than 9:21, held to it', width: 360, height: 1000, at: [0, 80, 360, 840] },
    { what: 'a notch and a home indicator', width: vp.width, height: vp.height, insets: { top: 47, bottom: 34 },
      at: [0, 47, vp.width, vp.height - 81], shot: `web-notch-${vp.name}.png` },
  ];
  for (const c of cases) {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: c.insets || {} });
    // The insets change without a resize of their own; a phone's rotation brings both at once.
    await page.setViewportSize({ width: c.width + 1, height: c.height });
    await page.setViewportSize({ width: c.width, height: c.height });
    await sleep(600);
    const got = await page.evaluate(() => {
      const cv = document.getElementById('canvas');
      const r = cv.getBoundingClientRect();
      const d = JSON.parse(Module.zestwickDump());
      return { at: [r.left, r.top, r.width, r.height], pw: cv.width, ph: cv.height, game: d.layout.screen.pixels,
               play: JSON.parse(Module.zestwickClickPoint('MainMenuWindow', 'StartGame')) };
    });
    const placed = got.at.every((v, i) => Math.abs(v - c.at[i]) <= 1);
    const laidOut = got.game[0] === got.pw && got.game[1] === got.ph;
    const reachable = got.play.fx > 0 && got.play.fx < 1 && got.play.fy > 0 && got.play.fy < 1;
    check(placed && laidOut && reachable,
          `a ${c.width}x${c.height} window (${c.what}): the canvas ${got.at[2]}x${got.at[3]} at ${got.at[0]},${got.at[1]} ` +
          `(wanted ${c.at[2]}x${c.at[3]} at ${c.at[0]},${c.at[1]}), the game laid out at ${got.pw}x${got.ph}, PLAY at ` +
          `${(got.play.fx * 100).toFixed(0)}%,${(got.play.fy * 100).toFixed(0)}% of it`);
    if (c.shot) await page.screenshot({ path: path.join(shots, c.shot) });
  }
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  await page.setViewportSize({ width: vp.width, height: vp.height });
  await sleep(500);
  await cdp.detach();
}

// The record button on the phone: armed as the run starts, the run lost, the recording (the
// browser's MediaRecorder) kept in the saved game's folder and played in the page's video
// element with Share and Close.
async function record(page) {
  if ((await dump(page)).windows.includes('ChooseSetsWindow')) await tapButton(page, 'ChooseSetsWindow', 'callHome');
  await sleep(600);
  await menuReady(page);
  await tapButton(page, 'MainMenuWindow', 'StartGame');
  let armed = false;
  for (let i = 0; i < 60 && !armed; i++) {
    armed = await lib.tapButton(page, 'ReplayButtonWindow', 'btnRecord');
    if (!armed) await sleep(50);
  }
  if (!check(armed, 'the record button shows where the browser can record')) return;
  let d;
  for (let i = 0; i < 300; i++) {
    d = await dump(page);
    if (d.replay && d.replay.btnPlay) break;
    if (d.adNetwork && d.adNetwork.onScreen) await tapButton(page, 'ad', 'close');
    else if (d.windows.includes('GameFailWindow') && d.windows.length === 3) await lib.tapButton(page, 'GameFailWindow', 'callNoRespawn');
    else if (d.windows.length > 2) await page.keyboard.press('Escape');
    else await lib.tapThrow(page);
    await sleep(200);
  }
  check(d.replay && d.replay.btnPlay && /\/recordings\/rec-\d+\.(webm|mp4)$/.test(d.replay.file),
        `a lost run's recording is kept (${d.replay ? d.replay.file : 'none'})`);
  await lib.tapButton(page, 'ReplayButtonWindow', 'btnPlay');
  await sleep(1500);
  const shown = await page.evaluate(() => {
    const v = document.querySelector('#replay video');
    return { shown: document.getElementById('replay').classList.contains('shown'), t: v.currentTime };
  });
  check(shown.shown && shown.t > 0, `the recording plays in the page's video element (at ${shown.t.toFixed(1)} s)`);
  await page.screenshot({ path: path.join(shots, 'web-recording.png') });
  await page.tap('#replay-close');
}

// A desktop browser's window, the game in a frame of a games page: PLAY by mouse, Space throws,
// M switches the sound off and on, Escape is the back key.
async function desktopFrame(browser) {
  console.log('--- desktop window 1280x800, the game in a frame (embed.html), mouse and keys');
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url + 'embed.html');
  const frame = await (await page.waitForSelector('#game')).contentFrame();
  const ready = await lib.menuReady(frame);
  if (!check(!!ready.dump, 'the game in a frame shows its menu')) { await context.close(); return; }
  const box = await (await page.$('#game')).boundingBox();
  const clickButton = async (w, h) => {
    const at = JSON.parse(await frame.evaluate(([a, b]) => Module.zestwickClickPoint(a, b), [w, h]));
    const inner = await frame.evaluate(([fx, fy]) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + fx * r.width, y: r.top + fy * r.height };
    }, [at.fx, at.fy]);
    await page.mouse.click(box.x + inner.x, box.y + inner.y);
  };
  await clickButton('MainMenuWindow', 'openChooseWindow');
  let d = await waitFor(frame, 'a click opens the knife collection', (x) => x.windows.includes('ChooseSetsWindow'), 5000);
  check(d && d.windows.includes('ChooseSetsWindow'), 'a mouse click opens the knife collection');
  await sleep(800);
  // After a click into the frame the keys go to the game, not to the site around it.
  await frame.evaluate(() => { window.zwKeys = []; window.addEventListener('keydown', (e) => window.zwKeys.push(e.key), true); });
  await page.keyboard.press('Escape');
  await sleep(300);
  const keys = await frame.evaluate(() => window.zwKeys);
  check(keys.includes('Escape'), `after a click the keys reach the game in its frame (${keys.join(', ') || 'none'})`);
  await clickButton('ChooseSetsWindow', 'callHome');
  await waitFor(frame, 'the collection closes', (x) => !x.windows.includes('ChooseSetsWindow'), 5000);
  await sleep(500);
  await clickButton('MainMenuWindow', 'StartGame');
  d = await waitFor(frame, 'a click on PLAY starts a game', (x) => x.windows.includes('GameMainWindow') && x.game.level >= 1, 10000);
  check(d && d.windows.includes('GameMainWindow'), 'a mouse click on PLAY starts a game');
  await sleep(1200);
  const before = (await dump(frame)).game.score;
  for (let i = 0; i < 3; i++) { await page.keyboard.press('Space'); await sleep(500); }
  d = await waitFor(frame, 'Space throws', (x) => x.game.score > before, 5000);
  check(d && d.game.score > before, `Space throws (score ${before} -> ${d ? d.game.score : '?'})`);
  const sound = await frame.evaluate(() => Module.zestwickAudioState());
  check(sound === 'running', `the sound runs after a click and keys (AudioContext ${sound})`);
  const volume = async () => (await dump(frame)).audio.musicVolume;
  const on = await volume();
  await page.keyboard.press('m');
  await sleep(400);
  const off = await volume();
  await page.keyboard.press('m');
  await sleep(400);
  check(on > 0 && off === 0 && (await volume()) > 0, `M switches the sound off and on again (music volume ${on} -> ${off})`);
  await page.screenshot({ path: path.join(shots, 'web-desktop-frame.png') });
  check(errors.length === 0, `no errors in the framed page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
  await context.close();
}

// The settings in a language written without spaces: every wrapped label fits its width, and
// one with no space in it takes more than one line (broken between its characters).
async function wrapsBetweenCharacters(page, what, code) {
  await tapButton(page, 'MainMenuWindow', 'openSettings');
  const d = await waitFor(page, `${what}: the settings open`, (x) => x.windows.includes('SettingsWindow'));
  const texts = Object.entries((d && d.layout && d.layout.texts) || {})
    .filter(([key, t]) => key.startsWith('SettingsWindow/') && t.wrap);
  const over = texts.filter(([, t]) => t.need[0] > t.size[0] + 0.5).map(([, t]) => t.text);
  const broken = texts.filter(([, t]) => t.lines > 1 && !/\s/.test(t.text)).map(([, t]) => `${t.text} (${t.lines} lines)`);
  check(texts.length > 0 && over.length === 0 && broken.length > 0,
        `${what}: the settings' labels wrap between characters (${broken.join(', ') || 'none on two lines'}` +
        `${over.length ? '; wider than their label: ' + over.join(', ') : ''})`);
  await sleep(800);
  await page.screenshot({ path: path.join(shots, `web-settings-${code}.png`) });
  await page.keyboard.press('Escape');
}

// One visit per language (?lang=CODE), and one whose browser names Japanese first.
async function languages(browser) {
  console.log('--- languages');
  check(englishFaces.length === 0, `an English visit fetches no further face (${englishFaces.join(', ') || 'none'})`);
  const visits = [
    { code: 'ja', query: '?lang=ja', face: /^NotoSansCJK-ja-(Regular|Bold)\./, letters: /[\u3040-\u30ff\u4e00-\u9fff]/, offline: true,
      wraps: true },
    { code: 'ar', query: '?lang=ar', face: /^NotoSansArabic-(Regular|Bold)\./, letters: /[\u0600-\u06ff]/ },
    { code: 'hi', query: '?lang=hi', face: /^NotoSansDevanagari-(Regular|Bold)\./, letters: /[\u0900-\u097f]/ },
    { code: 'ja', query: '', locale: 'ja-JP', face: /^NotoSansCJK-ja-(Regular|Bold)\./, letters: /[\u3040-\u30ff\u4e00-\u9fff]/ },
  ];
  for (const v of visits) {
    const what = v.query ? v.query : `a browser whose language is ${v.locale}`;
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                               hasTouch: true, locale: v.locale || 'en-US' });
    const page = await context.newPage();
    const faces = facesFetched(page);
    await page.goto(url + v.query);
    const d = await menuReady(page);
    const t = d ? menuTexts(d) : { shown: '', missing: -1, count: 0 };
    check(d && v.letters.test(t.shown) && t.missing === 0,
          `${what}: the menu is in ${v.code} with every character drawn (${t.count} labels, ${t.missing} without a glyph)`);
    check(faces.length === 2 && faces.every((f) => v.face.test(f)),
          `${what}: the page fetches that language's two faces and no other (${faces.join(', ') || 'none'})`);
    if (v.query) {
      await sleep(800);
      await page.screenshot({ path: path.join(shots, `web-menu-${v.code}.png`) });
    }
    if (v.wraps) await wrapsBetweenCharacters(page, what, v.code);
    if (v.offline) {
      // The worker has kept the faces the page fetched: the next visit, offline, has them too.
      const kept = await page.waitForFunction(async () => {
        const k = (await caches.keys()).filter((x) => x.indexOf('zestwick-') === 0);
        if (k.length !== 1 || !navigator.serviceWorker.controller) return false;
        return (await (await caches.open(k[0])).keys()).filter((r) => r.url.includes('/fonts/')).length === 2;
      }, null, { timeout: 30000, polling: 500 }).then(() => true, () => false);
      await context.setOffline(true);
      await page.reload();
      const again = await menuReady(page);
      const t2 = again ? menuTexts(again) : { shown: '', missing: -1 };
      check(kept && again && v.letters.test(t2.shown) && t2.missing === 0,
            `${what}: the worker keeps its faces, and an offline visit shows the menu in ${v.code} again (kept: ${kept})`);
    }
    await context.close();
  }
}

(async () => {
  const browser = await chromium.launch({ executablePath: executable, headless: true, args: lib.chromiumArgs() });
  try {
    if (!process.env.ZW_WEB_TEST_ONLY_FRAME) for (let i = 0; i < viewports.length; i++) await run(browser, viewports[i], i === 0);
    await desktopFrame(browser);
    if (!process.env.ZW_WEB_TEST_ONLY_FRAME) await languages(browser);
  } finally {
    await browser.close();
  }
  console.log(failures ? `web-test: ${failures} failed` : 'web-test: all passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });

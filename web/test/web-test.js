// The web build in headless Chromium at phone viewports, with touch (make web-test).
//   node web-test.js URL CHROMIUM SHOTS_DIR PLAY_SECONDS
// Per viewport, in a fresh browser profile: the page's icons are the program's; the menu
// appears; the canvas is 9:16 at the pixel ratio the page chose; a tap on PLAY starts a game;
// taps throw and the score rises; a reload keeps the best score and the coins; the knife
// collection opens; the page hidden and shown pauses and resumes. Screenshots of the menu, a
// level in play and the knife collection. On the first viewport it also plays PLAY_SECONDS and
// prints the frame figures beside those of a bare WebGL page of the same size (web/test/lib.js);
// speed is printed, never asserted.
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

async function run(browser, vp, first) {
  console.log(`--- ${vp.name} (device pixel ratio ${vp.scale}, touch)`);
  const contextOptions = {
    viewport: { width: vp.width, height: vp.height }, deviceScaleFactor: vp.scale, isMobile: true, hasTouch: true,
  };
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/Aborted|exception|RuntimeError/i.test(m.text())) errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction(() => window.zestwickTimes && window.zestwickTimes.firstFrame, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.zestwickTimes.firstFrame);
  console.log(`     first menu frame ${firstFrame.toFixed(0)} ms after the page's start`);
  if (first) await checkIcons(page);
  let d = await menuReady(page);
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
  check(Math.abs(canvas.cssW / canvas.cssH - 9 / 16) < 0.01 && Math.abs(canvas.w - canvas.cssW * canvas.ratio) <= 2 &&
        canvas.ratio >= floor - 1e-6 && canvas.ratio <= vp.scale,
        `the canvas is 9:16 at the pixel ratio the page chose (${canvas.w}x${canvas.h} pixels in ${canvas.cssW}x${canvas.cssH}; ` +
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

  check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
  await context.close();
}

(async () => {
  const browser = await chromium.launch({ executablePath: executable, headless: true, args: lib.chromiumArgs() });
  try {
    for (let i = 0; i < viewports.length; i++) await run(browser, viewports[i], i === 0);
  } finally {
    await browser.close();
  }
  console.log(failures ? `web-test: ${failures} failed` : 'web-test: all passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });

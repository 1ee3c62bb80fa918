// The web build in headless Chromium at phone viewports, with touch (make web-test).
//   node web-test.js URL CHROMIUM SHOTS_DIR PLAY_SECONDS
// Per viewport, in a fresh browser profile: the menu appears; a tap on PLAY starts a game; taps
// throw and the score rises; a reload keeps the best score and the coins; the knife collection
// opens; the page hidden and shown pauses and resumes. Screenshots of the menu, a level in play
// and the knife collection. On the first viewport it also plays PLAY_SECONDS and prints the
// frame times the page saw (requestAnimationFrame), and the time to the first menu frame.
'use strict';
const { chromium } = require('playwright-core');
const path = require('path');

const [url, executable, shots, playSecondsText] = process.argv.slice(2);
const playSeconds = Number(playSecondsText || 30);
const viewports = [
  { name: '390x844', width: 390, height: 844, scale: 3 },
  { name: '412x915', width: 412, height: 915, scale: 2.625 },
];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.zestwickDump()));
}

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

// A canvas pixel (what the game's click points are in) as a page point.
async function pagePoint(page, px, py) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
  }, [px, py]);
}

async function clickPoint(page, windowClass, handler) {
  return JSON.parse(await page.evaluate(([w, h]) => Module.zestwickClickPoint(w, h), [windowClass, handler]));
}

async function tapButton(page, windowClass, handler, quiet) {
  const answer = await clickPoint(page, windowClass, handler);
  if (answer.x === undefined) {
    if (!quiet) check(false, `${windowClass} has a ${handler} button (${answer.error})`);
    return;
  }
  const p = await pagePoint(page, answer.x, answer.y);
  await page.touchscreen.tap(p.x, p.y);
}

// A throw: a tap in the lower middle of the board, where no button is.
async function tapThrow(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height * 0.62 };
  });
  await page.touchscreen.tap(box.x, box.y);
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The menu is ready once the game's loading screen has gone and its PLAY button takes taps.
async function menuReady(page) {
  const until = Date.now() + 30000;
  while (Date.now() < until) {
    try {
      const d = await dump(page);
      // A house ad shown at the start is closed as a player closes it.
      if (d.adNetwork && d.adNetwork.onScreen) {
        if (d.adNetwork.closeButton) { await tapButton(page, 'ad', 'close', true); await sleep(300); }
      } else if (d.windows.some((w) => w !== 'MainMenuWindow' && w !== 'LoadingWindow')) {
        await page.keyboard.press('Escape');  // a prompt over the menu: the back key closes it
        await sleep(300);
      } else if (d.windows.includes('MainMenuWindow') && !d.windows.includes('LoadingWindow') &&
          (await clickPoint(page, 'MainMenuWindow', 'StartGame')).x !== undefined) return d;
    } catch (e) { /* still loading */ }
    await sleep(50);
  }
  let windows = '?';
  try { const d = await dump(page); windows = d.windows.join(', ') + ' ads ' + JSON.stringify(d.adNetwork).slice(0, 300) + ' ' + JSON.stringify(await clickPoint(page, 'MainMenuWindow', 'StartGame')); } catch (e) { /* no game */ }
  check(false, `the menu appears (waited 30 s; open: ${windows})`);
  return null;
}

async function synced(page) {
  await waitFor(page, 'the store reached the browser', (d) => d.web.storageSyncsDone >= d.web.storageSyncsStarted, 5000);
}

function stats(times) {
  const gaps = [];
  for (let i = 1; i < times.length; i++) gaps.push(times[i] - times[i - 1]);
  const sorted = [...gaps].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  return {
    frames: gaps.length, fps: 1000 / mean, mean, p50: pick(0.5), p99: pick(0.99), max: sorted[sorted.length - 1],
    over20: gaps.filter((g) => g > 20).length,
  };
}

async function playFor(page, seconds) {
  await page.evaluate(() => {
    window.zwFrames = [];
    const step = (t) => { window.zwFrames.push(t); if (window.zwFrames.length < 100000) requestAnimationFrame(step); };
    requestAnimationFrame(step);
  });
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const d = await dump(page);
    if (d.adNetwork && d.adNetwork.onScreen) {
      await tapButton(page, 'ad', 'close', true);
    } else if (d.windows.includes('GameMainWindow') && !d.windows.some((w) => w !== 'GameMainWindow' && w !== 'ReplayButtonWindow')) {
      await tapThrow(page);
    } else if (d.windows.includes('MainMenuWindow')) {
      await tapButton(page, 'MainMenuWindow', 'StartGame', true);
    } else {
      // A fail screen, a prize or an ad: back to the menu and on.
      await page.evaluate(() => Module.zestwickDump());
      await page.keyboard.press('Escape');
    }
    await sleep(450);
  }
  return page.evaluate(() => window.zwFrames);
}

async function run(browser, vp, first) {
  console.log(`--- ${vp.name} (device pixel ratio ${vp.scale}, touch)`);
  const context = await browser.newContext({
    viewport: { width: vp.width, height: vp.height }, deviceScaleFactor: vp.scale, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/Aborted|exception|RuntimeError/i.test(m.text())) errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction(() => window.zestwickTimes && window.zestwickTimes.firstFrame, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.zestwickTimes.firstFrame);
  console.log(`     first menu frame ${firstFrame.toFixed(0)} ms after the page's start`);
  let d = await menuReady(page);
  const menuAt = await page.evaluate(() => performance.now());
  check(d && d.windows.includes('MainMenuWindow'), `the menu appears (${menuAt.toFixed(0)} ms after the page's start, the game's own loading screen included)`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
  });
  check(Math.abs(canvas.cssW / canvas.cssH - 9 / 16) < 0.01 && Math.abs(canvas.w - canvas.cssW * vp.scale) <= 2,
        `the canvas is 9:16 at the device's pixel ratio (${canvas.w}x${canvas.h} pixels in ${canvas.cssW}x${canvas.cssH})`);
  await sleep(800);
  await page.screenshot({ path: path.join(shots, `web-menu-${vp.name}.png`) });

  await tapButton(page, 'MainMenuWindow', 'StartGame');
  d = await waitFor(page, 'a tap on PLAY starts a game', (x) => x.windows.includes('GameMainWindow') && x.game && x.game.level >= 1);
  check(d && d.windows.includes('GameMainWindow'), 'a tap on PLAY starts a game');
  await sleep(1000);
  const before = (await dump(page)).game.score;
  for (let i = 0; i < 3; i++) { await tapThrow(page); await sleep(500); }
  d = await waitFor(page, 'taps throw and the score rises', (x) => x.game && x.game.score > before, 5000);
  check(d && d.game && d.game.score > before, `taps throw and the score rises (${before} -> ${d && d.game ? d.game.score : '?'})`);
  await page.screenshot({ path: path.join(shots, `web-level-${vp.name}.png`) });

  // Play until a game has ended, so a best score exists to keep.
  if (first) {
    const frames = await playFor(page, playSeconds);
    const s = stats(frames);
    console.log(`     ${playSeconds} s of play: ${s.frames} frames, ${s.fps.toFixed(1)} fps, mean ${s.mean.toFixed(2)} ms, ` +
                `median ${s.p50.toFixed(2)}, 99th percentile ${s.p99.toFixed(2)}, worst ${s.max.toFixed(2)}, ${s.over20} over 20 ms`);
  } else {
    await playFor(page, 12);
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
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await chromium.launch({ executablePath: executable, headless: true, args });
  try {
    for (let i = 0; i < viewports.length; i++) await run(browser, viewports[i], i === 0);
  } finally {
    await browser.close();
  }
  console.log(failures ? `web-test: ${failures} failed` : 'web-test: all passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });

// The same scripted run in every browser engine (make web-test; web/test/engines.js):
//   node engine-run.js SITE SERVE_PY SHOTS_DIR [ENGINE ...]
// Per engine, with a server of its own (web/serve.py) on a fresh profile at 390x844: the menu
// appears; PLAY, then three levels played by touch (each tap when the page says the knife will
// land clear); the sound runs after those taps; a reload keeps the coins; with the server
// stopped the page starts again from the worker's cache (offline). A screenshot of the menu,
// of play and of the offline start each. After the reload, on to ?lang=ar and back in the same
// browser: the menu in Arabic, every character drawn, its screenshot, and the game's page
// again with the coins. An engine that is missing is named, and fails the run.
'use strict';
const path = require('path');
const { spawn } = require('child_process');
const engines = require('./engines');

const [site, servePy, shots, ...wanted] = process.argv.slice(2);
const names = wanted.length ? wanted : engines.names;
const { sleep } = engines;
const W = 390, H = 844;

let failures = 0;
function check(engine, ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} [${engine}] ${what}`);
  if (!ok) failures++;
  return ok;
}

function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.env.ZW_PYTHON || 'python3', [servePy, site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', (d) => {
      const m = /serving (\S+)/.exec(String(d));
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', () => reject(new Error('the server did not start')));
  });
}

// Page functions (run inside the page, their source sent as text).
const pageDump = () => {
  try { const d = JSON.parse(Module.zestwickDump()); return d && d.windows ? d : null; } catch (e) { return null; }
};
const pagePointOf = (w, h) => {
  const a = JSON.parse(Module.zestwickClickPoint(w, h));
  if (a.x === undefined) return null;
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { x: r.left + a.fx * r.width, y: r.top + a.fy * r.height };
};
const pageThrowPoint = () => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height * 0.62 };
};
const pageCached = async () => {
  const keys = (await caches.keys()).filter((k) => k.indexOf('zestwick-') === 0);
  let n = 0;
  for (const k of keys) n += (await (await caches.open(k)).keys()).length;
  return { caches: keys.length, entries: n, controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller) };
};

async function until(b, test, ms) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    try { last = await b.evaluate(pageDump); } catch (e) { last = null; }
    if (last && test(last)) return last;
    await sleep(150);
  }
  return null;
}

async function tapButton(b, w, h) {
  const p = await b.evaluate(pagePointOf, w, h);
  if (!p) return false;
  await b.tap(p.x, p.y);
  return true;
}

// The menu with its PLAY button ready; an ad at the start closed, a prompt left with the back key.
async function menu(b) {
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    const d = await b.evaluate(pageDump).catch(() => null);
    if (d && d.adNetwork && d.adNetwork.onScreen) {
      if (d.adNetwork.closeButton) await tapButton(b, 'ad', 'close');
    } else if (d && d.windows.some((w) => w !== 'MainMenuWindow' && w !== 'LoadingWindow')) {
      await b.key('Escape');
    } else if (d && d.windows.includes('MainMenuWindow') && !d.windows.includes('LoadingWindow') &&
               await b.evaluate(pagePointOf, 'MainMenuWindow', 'StartGame')) {
      return d;
    }
    await sleep(250);
  }
  return null;
}

// Plays by touch until level `target` is reached; answers the last dump.
async function playLevels(b, target, ms, lead) {
  const end = Date.now() + ms;
  let d = null;
  const throwAt = await b.evaluate(pageThrowPoint);
  while (Date.now() < end) {
    d = await b.evaluate(pageDump).catch(() => null);
    if (!d) { await sleep(100); continue; }
    if (d.game && d.game.level >= target && d.windows.includes('GameMainWindow')) return d;
    if (d.adNetwork && d.adNetwork.onScreen) {
      if (d.adNetwork.closeButton) await tapButton(b, 'ad', 'close');
    } else if (d.windows.includes('MainMenuWindow') && d.windows.length === 1) {
      await tapButton(b, 'MainMenuWindow', 'StartGame');
    } else if (d.windows.includes('GameMainWindow') && !d.windows.some((w) => w !== 'GameMainWindow' && w !== 'ReplayButtonWindow')) {
      const clear = await b.evaluate((ms2) => Module.zestwickThrowClear(ms2), lead);
      if (clear) { await b.tap(throwAt.x, throwAt.y); await sleep(120); }
      continue;
    } else if (d.windows.includes('GameMainWindow')) {
      await b.key('Escape');  // the boss's chooser, a prize: what the back key leaves
    } else {
      await b.key('Escape');
    }
    await sleep(300);
  }
  return d;
}

// From the game's page to its page with ?lang=ar and back, in the same browser, as a player
// following a link of the site: each page starts (WebKit keeps the page left suspended, and a
// write-back of the store caught in it once kept every later page on "Loading…"). The Arabic
// menu has its own faces and every character drawn.
async function arabicAndBack(name, b, url) {
  await until(b, (x) => x.web.storageSyncsDone >= x.web.storageSyncsStarted, 5000);
  await b.goto(url + '?lang=ar');
  let d = await menu(b);
  const texts = Object.values((d && d.layout && d.layout.texts) || {});
  const missing = texts.reduce((n, t) => n + (t.missingGlyphs || 0), 0);
  check(name, d && texts.some((t) => /[\u0600-\u06ff]/.test(t.text)) && missing === 0,
        `moving on to ?lang=ar shows the menu in Arabic with every character drawn (${texts.length} labels, ${missing} without a glyph)`);
  await sleep(800);
  await b.screenshot(path.join(shots, `web-${name}-menu-ar.png`));
  await until(b, (x) => x.web.storageSyncsDone >= x.web.storageSyncsStarted, 5000);
  await b.goto(url);
  d = await menu(b);
  const back = Object.values((d && d.layout && d.layout.texts) || {});
  check(name, !!d && !back.some((t) => /[\u0600-\u06ff]/.test(t.text)), 'and back on the game\'s page the menu appears again, in English');
  return d;
}

async function run(name) {
  const server = await serve();
  const b = await engines.open(name, W, H);
  if (b.missing) {
    server.stop();
    return check(name, false, `the engine is there: missing ${b.missing}`);
  }
  console.log(`--- ${name} ${b.version}`);
  try {
    await b.goto(server.url);
    let d = await menu(b);
    if (!check(name, !!d, 'the menu appears')) return;
    await sleep(800);
    await b.screenshot(path.join(shots, `web-${name}-menu.png`));
    await tapButton(b, 'MainMenuWindow', 'StartGame');
    d = await playLevels(b, 4, 150000, name === 'webkit' ? 250 : 150);
    check(name, d && d.game && d.game.level >= 4, `three levels played by touch (at level ${d && d.game ? d.game.level : '?'}, score ${d && d.game ? d.game.score : '?'})`);
    await b.screenshot(path.join(shots, `web-${name}-play.png`));
    const sound = await b.evaluate(() => Module.zestwickAudioState());
    // Chrome's phone policy (the flag web/test/engines.js starts Chromium with) is the strict
    // one: a context resumed too early stays suspended. The other engines say how they fared.
    if (name === 'chromium') check(name, sound === 'running', `the sound runs after the taps under the phone policy (AudioContext ${sound})`);
    else console.log(`     [${name}] AudioContext after the taps: ${sound}`);
    // Back to the menu and a reload: the coins stay.
    await b.key('Escape');
    await sleep(500);
    d = await until(b, (x) => x.web.storageSyncsDone >= x.web.storageSyncsStarted, 5000);
    const coins = d ? d.coins : undefined;
    await b.reload();
    d = await menu(b);
    check(name, d && d.coins === coins && coins !== undefined, `a reload keeps the coins (${coins} -> ${d ? d.coins : '?'})`);
    d = await arabicAndBack(name, b, server.url);
    check(name, d && d.coins === coins, `the coins are there after moving between the pages (${d ? d.coins : '?'})`);
    // Offline: the worker's cache holds the build; with the server gone the page starts again.
    let cached = null;
    for (let i = 0; i < 60; i++) {
      cached = await b.evaluate(pageCached).catch(() => null);
      if (cached && cached.controlled && cached.entries >= 13) break;
      await sleep(500);
    }
    server.stop();
    await sleep(300);
    await b.reload();
    d = await menu(b);
    const why = d ? '' : await b.evaluate(() => document.title + ' / ' + (document.getElementById('status') || {}).textContent).catch((e) => String(e));
    check(name, !!d, `with the server stopped the game starts from the worker's cache (${cached ? cached.entries : 0} files kept` +
          `${cached && !cached.controlled ? ', the page not under the worker' : ''})${why ? ': ' + why : ''}`);
    await sleep(500);
    await b.screenshot(path.join(shots, `web-${name}-offline.png`));
  } catch (e) {
    check(name, false, `the run went through: ${String(e.message || e).split('\n')[0]}`);
  } finally {
    server.stop();
    await b.close().catch(() => {});
  }
}

(async () => {
  for (const n of names) await run(n);
  console.log(failures ? `web engines: ${failures} failed` : 'web engines: all passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });

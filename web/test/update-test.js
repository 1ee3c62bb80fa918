// A new build behind a careless host (make web-test), in headless Chromium at 390x844:
//   node update-test.js SITE_A SITE_B SITE SERVE_PY CHROMIUM
// SITE_A and SITE_B are two staged builds (web/stage-site.py; B's script differs). SITE is
// served by web/serve.py with "Cache-Control: max-age=600" on every file, the page and the
// worker included. The player visits build A; then B replaces A on the host. The page hears of B
// while it plays, offers the reload only on the menu (never during a run), and after the tap
// runs B whole: every file it loads is B's and the game starts. Along the way, the first visit's
// bytes on the wire are counted (each file once: the worker takes what the page fetched).
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const lib = require('./lib');

const [siteA, siteB, site, servePy, executable] = process.argv.slice(2);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
const put = (from) => { fs.rmSync(site, { recursive: true, force: true }); execFileSync('cp', ['-r', from, site]); };
const names = (dir) => fs.readdirSync(dir).filter((n) => /^zestwick\.[0-9a-f]{12}\./.test(n));

(async () => {
  put(siteA);
  const server = spawn(process.env.ZW_PYTHON || 'python3', [servePy, site, '0', '--cache', 'max-age=600'],
                       { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ZW_SERVE_LOG: '1' } });
  // What the server sent, body by body: the bytes on the wire, whoever asked (page or worker).
  const sent = [];
  server.stderr.on('data', (d) => String(d).split('\n').forEach((l) => {
    const m = /^sent (\S+) (\d+)$/.exec(l);
    if (m) sent.push([m[1], Number(m[2])]); else if (l.trim()) process.stderr.write(l + '\n');
  }));
  const url = await new Promise((resolve) => server.stdout.on('data', (d) => { const m = /serving (\S+)/.exec(String(d)); if (m) resolve(m[1]); }));
  const browser = await chromium.launch({ executablePath: executable, headless: true, args: lib.chromiumArgs() });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const loaded = [];
    page.on('request', (r) => loaded.push(new URL(r.url()).pathname.slice(1)));
    await page.goto(url);
    let d = (await lib.menuReady(page)).dump;
    check(!!d, 'build A: the menu appears');
    // The worker takes over and its cache fills; the bytes of the first visit are counted.
    await page.waitForFunction(async () => {
      const k = (await caches.keys()).filter((x) => x.indexOf('zestwick-') === 0);
      return k.length === 1 && (await (await caches.open(k[0])).keys()).length >= 14;
    }, null, { timeout: 30000, polling: 500 }).catch(() => {});
    const total = sent.reduce((a, [, b]) => a + b, 0);
    const big = names(siteA).map((n) => [n, sent.filter(([m]) => m === n).map(([, b]) => b)]);
    console.log(`     first visit: ${total} bytes on the wire in ${sent.length} responses; ` +
                big.map(([n, b]) => `${n} ${b.join(' + ')}`).join(', '));
    check(big.every(([, b]) => b.length === 1), 'the first visit downloads the script, the code and the data once each');

    // A run in progress when build B lands.
    await lib.tapButton(page, 'MainMenuWindow', 'StartGame');
    await page.waitForFunction(() => JSON.parse(Module.zestwickDump()).windows.includes('GameMainWindow'), null, { timeout: 10000 });
    put(siteB);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => window.zestwickTimes.updateWaiting, null, { timeout: 60000 }).catch(() => {});
    await lib.sleep(2500);
    const midRun = await page.evaluate(() => document.getElementById('update').classList.contains('shown'));
    const waited = await page.evaluate(() => !!window.zestwickTimes.updateWaiting);
    check(waited && !midRun, `build B is found while a run goes on and no reload is offered during it (found: ${waited})`);
    // The run ends (knives thrown without looking), and the fail screen's home button leads
    // back to the menu: there the offer shows, and a tap reloads into B.
    for (let i = 0; i < 120; i++) {
      d = await lib.dump(page);
      if (d.windows.length === 1 && d.windows[0] === 'MainMenuWindow') break;
      const known = ['GameMainWindow', 'GameFailWindow', 'ReplayButtonWindow', 'MainMenuWindow'];
      if (d.adNetwork && d.adNetwork.onScreen) await lib.tapButton(page, 'ad', 'close');
      else if (d.windows.includes('GameRateWindow')) await lib.tapButton(page, 'GameRateWindow', 'callClose');
      else if (d.windows.includes('InviteCodeWindow')) await lib.tapButton(page, 'InviteCodeWindow', 'callHome');
      else if (d.windows.some((w) => !known.includes(w))) await page.keyboard.press('Escape');  // a prompt over it
      else if (d.windows.includes('GameFailWindow')) {
        if (!(await lib.tapButton(page, 'GameFailWindow', 'callBackHome'))) await lib.tapButton(page, 'GameFailWindow', 'callNoRespawn');
      } else if (d.windows.includes('GameMainWindow') && d.windows.every((w) => w === 'GameMainWindow' || w === 'ReplayButtonWindow')) {
        await lib.tapThrow(page);
      } else await page.keyboard.press('Escape');
      await lib.sleep(250);
    }
    const offered = await page.waitForSelector('#update.shown', { timeout: 10000 }).then(() => true, () => false);
    check(offered, `on the menu the page offers the new version (open: ${d.windows.join(', ')})`);
    loaded.length = 0;
    if (offered) {
      await Promise.all([page.waitForEvent('load', { timeout: 30000 }).catch(() => {}), page.tap('#update')]);
      d = (await lib.menuReady(page)).dump;
      const own = new Set(names(siteB));
      const game = loaded.filter((n) => /^zestwick\./.test(n));
      check(!!d && game.length >= 3 && game.every((n) => own.has(n)),
            `after the reload build B runs whole (${game.join(', ') || 'nothing loaded'})`);
      const caches = await page.evaluate(async () => (await caches.keys()).filter((k) => k.indexOf('zestwick-') === 0).length);
      check(caches === 1, `one build is kept (${caches} caches)`);
    }
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(failures ? `web update: ${failures} failed` : 'web update: all passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });

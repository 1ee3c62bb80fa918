// The page's memory over a long run of autoplay (web/memory.sh): the game plays itself
// (?autoplay) in headless Chromium at 390x844; at each mark (minutes) it prints the wasm heap
// (the game's own memory: it only grows), the JavaScript heap and the tab's whole memory as
// the system counts it (the renderer's resident size). Prints, asserts nothing.
//   node memory.js URL CHROMIUM MINUTES...
'use strict';
const fs = require('fs');
const { chromium } = require('playwright-core');
const lib = require('./lib');

const [url, executable, ...marks] = process.argv.slice(2);

// The tab's memory as the system counts it: the resident size of the largest renderer process
// (the page's; the others are the browser's own small pages). Linux only; 0 elsewhere.
function tabResidentBytes(rootPid) {
  const parent = new Map();
  const pids = fs.existsSync('/proc') ? fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p)) : [];
  for (const pid of pids) {
    try { parent.set(pid, fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]); } catch (e) { /* gone */ }
  }
  const under = (pid) => { for (let p = pid, n = 0; p && n < 8; p = parent.get(p), n++) if (p === String(rootPid)) return true; return false; };
  let most = 0;
  for (const pid of pids) {
    try {
      if (!under(pid) || !fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const rss = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) most = Math.max(most, Number(rss[1]) * 1024);
    } catch (e) { /* gone */ }
  }
  return most;
}

(async () => {
  const browser = await chromium.launch({ executablePath: executable, headless: true, args: lib.chromiumArgs() });
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url + '?autoplay');
  await page.waitForFunction(() => window.zestwickTimes && window.zestwickTimes.firstFrame, null, { timeout: 60000 });
  const start = Date.now();
  for (const m of marks.map(Number)) {
    await lib.sleep(Math.max(0, start + m * 60000 - Date.now()));
    const inPage = await page.evaluate(() => {
      const d = JSON.parse(Module.zestwickDump());
      return { wasm: HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0,
               level: d.game ? d.game.level : 0, frame: d.frame };
    }).catch((e) => ({ error: String(e) }));
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
    const tab = tabResidentBytes(process.pid);  // the browser this script started, and its children
    const mb = (b) => (b / 1048576).toFixed(1);
    console.log(`memory at ${m} min: wasm heap ${mb(inPage.wasm)} MB, JS heap ${mb(metrics.JSHeapUsedSize)} MB, ` +
                `DOM nodes ${metrics.Nodes}, ${tab ? `tab process resident ${mb(tab)} MB, ` : ''}` +
                `frame ${inPage.frame}, level ${inPage.level}`);
  }
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });

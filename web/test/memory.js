// The page's memory over a long run of autoplay (web/memory.sh): the game plays itself
// (?autoplay) in headless Chromium at 390x844; at each mark (minutes) it prints the wasm heap
// (the game's own memory: it only grows), the JavaScript heap and the tab's whole memory as
// the browser counts it. Prints, asserts nothing.
//   node memory.js URL CHROMIUM MINUTES...
'use strict';
const { chromium } = require('playwright-core');
const lib = require('./lib');

const [url, executable, ...marks] = process.argv.slice(2);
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
    const tab = await cdp.send('Memory.getProcessMemoryUsage').catch(() => null);
    const mb = (b) => (b / 1048576).toFixed(1);
    console.log(`memory at ${m} min: wasm heap ${mb(inPage.wasm)} MB, JS heap ${mb(metrics.JSHeapUsedSize)} MB, ` +
                `DOM nodes ${metrics.Nodes}, ${tab ? `tab process ${mb(tab.privateFootprint || tab.size || 0)} MB, ` : ''}` +
                `frame ${inPage.frame}, level ${inPage.level}`);
  }
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });

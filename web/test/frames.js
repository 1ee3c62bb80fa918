// The page's frame figures at phone viewports and pixel ratios (web/frames.sh).
//   node frames.js URL CHROMIUM SECONDS [VIEWPORT@RATIO ...]   e.g. 390x844@3 412x915@2.625
// For each: SECONDS of play in the game's page (requestAnimationFrame intervals and the game's
// own time a frame), then the bare page (a WebGL canvas of the game's size cleared every frame)
// in the same browser. Prints the figures; asserts nothing about speed.
'use strict';
const { chromium } = require('playwright-core');
const lib = require('./lib');

const [url, executable, secondsText, ...cases] = process.argv.slice(2);
const seconds = Number(secondsText || 30);
const matrix = (cases.length ? cases : ['390x844@1', '390x844@2', '390x844@3', '412x915@1', '412x915@2', '412x915@2.625'])
  .map((c) => {
    const m = /^(\d+)x(\d+)@([\d.]+)$/.exec(c);
    if (!m) throw new Error(`not a viewport@ratio: ${c}`);
    return { name: c, width: +m[1], height: +m[2], scale: +m[3] };
  });

const results = [];
(async () => {
  const browser = await chromium.launch({ executablePath: executable, headless: true, args: lib.chromiumArgs() });
  try {
    for (const vp of matrix) {
      const options = {
        viewport: { width: vp.width, height: vp.height }, deviceScaleFactor: vp.scale, isMobile: true, hasTouch: true,
      };
      const context = await browser.newContext(options);
      const page = await context.newPage();
      await page.goto(url);
      const ready = await lib.menuReady(page);
      if (!ready.dump) { console.log(`${vp.name}: the menu did not appear (${ready.open})`); await context.close(); continue; }
      await lib.tapButton(page, 'MainMenuWindow', 'StartGame');
      await lib.sleep(1500);
      const game = await lib.play(page, seconds);
      // The size it was played at: the page may have lowered its pixel ratio (index.html).
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { w: c.width, h: c.height, lowered: window.zestwickTimes.pixelRatio };
      });
      await context.close();
      const bare = await lib.bareFrames(browser, options, canvas.w, canvas.h, seconds);
      results.push({ case: vp.name, canvas, bare, game });  // the frame times too
      const lowered = canvas.lowered ? `, lowered from pixel ratio ${canvas.lowered.from} to ${canvas.lowered.to.toFixed(3)} ` +
        (canvas.lowered.why ? `from the start (${canvas.lowered.why})` : `${(canvas.lowered.at / 1000).toFixed(1)} s after the page's start`) : '';
      console.log(`${vp.name} canvas ${canvas.w}x${canvas.h}${lowered}`);
      console.log(`  bare page: ${lib.describeIntervals(bare)}`);
      console.log(`  game:      ${lib.describeIntervals(game.intervals)}`);
      console.log(`             ${lib.describeCost(game.cost)}`);
      console.log(`             ${lib.describeLate(game.late)}; the test looked ${game.looks} times, at most ${game.worstLookMs.toFixed(1)} ms`);
      if (canvas.lowered && canvas.lowered.at > game.frames[0]) {
        const after = game.frames.filter((t) => t > canvas.lowered.at + 1000);
        if (after.length > 60) console.log(`             from a second after the lowering: ${lib.describeIntervals(lib.intervalStats(after))}`);
      }
    }
  } finally {
    await browser.close();
  }
  // FRAMES_JSON=FILE keeps every figure, the game's slow frames one by one included.
  if (process.env.FRAMES_JSON) require('fs').writeFileSync(process.env.FRAMES_JSON, JSON.stringify(results, null, 1));
})().catch((e) => { console.error(e); process.exit(1); });

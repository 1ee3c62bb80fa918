// What the page tests share: driving the game through its page (the state dump, taps where a
// player taps), playing for a while, and the frame figures of the game and of a bare page.
'use strict';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.zestwickDump()));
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

// Taps the button bound to `handler` in the open window of that class (clicks it with `mouse`);
// answers whether it was there (`report` is told when it was not).
async function tapButton(page, windowClass, handler, report, mouse) {
  const answer = await clickPoint(page, windowClass, handler);
  if (answer.x === undefined) {
    if (report) report(`${windowClass} has a ${handler} button (${answer.error})`);
    return false;
  }
  const p = await page.evaluate(([fx, fy]) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + fx * r.width, y: r.top + fy * r.height };
  }, [answer.fx, answer.fy]);
  if (mouse) await page.mouse.click(p.x, p.y);
  else await page.touchscreen.tap(p.x, p.y);
  return true;
}

// A throw: a tap in the lower middle of the board, where no button is.
async function tapThrow(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height * 0.62 };
  });
  await page.touchscreen.tap(box.x, box.y);
}

// The menu is ready once the game's loading screen has gone and its PLAY button takes taps.
// A house ad shown at the start is closed as a player closes it, a prompt over the menu with
// the back key. Answers the dump, or null and what was open after 30 s.
async function menuReady(page) {
  const until = Date.now() + 30000;
  while (Date.now() < until) {
    try {
      const d = await dump(page);
      if (d.adNetwork && d.adNetwork.onScreen) {
        if (d.adNetwork.closeButton) { await tapButton(page, 'ad', 'close'); await sleep(300); }
      } else if (d.windows.some((w) => w !== 'MainMenuWindow' && w !== 'LoadingWindow')) {
        await page.keyboard.press('Escape');
        await sleep(300);
      } else if (d.windows.includes('MainMenuWindow') && !d.windows.includes('LoadingWindow') &&
          (await clickPoint(page, 'MainMenuWindow', 'StartGame')).x !== undefined) return { dump: d };
    } catch (e) { /* still loading */ }
    await sleep(50);
  }
  let open = '?';
  try { open = (await dump(page)).windows.join(', '); } catch (e) { /* no game */ }
  return { dump: null, open };
}

// Frame intervals from requestAnimationFrame times: count, rate, median, 99th, worst, late.
function intervalStats(times) {
  const gaps = [];
  for (let i = 1; i < times.length; i++) gaps.push(times[i] - times[i - 1]);
  const sorted = [...gaps].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = gaps.reduce((a, b) => a + b, 0) / Math.max(1, gaps.length);
  return {
    frames: gaps.length, fps: 1000 / mean, mean, p50: pick(0.5), p99: pick(0.99), max: sorted[sorted.length - 1],
    over20: gaps.filter((g) => g > 20).length,
  };
}

function describeIntervals(s) {
  return `${s.frames} frames, ${s.fps.toFixed(1)} fps, median ${s.p50.toFixed(1)} ms, 99th ${s.p99.toFixed(1)}, ` +
         `worst ${s.max.toFixed(1)}, ${s.over20} over 20 ms`;
}

function describeCost(c) {
  if (!c.frames) return 'no frames';
  const stages = Object.entries(c.stagesMs).map(([k, v]) => `${k} ${v.mean.toFixed(2)}/${v.worst.toFixed(1)}`).join(', ');
  return `game's own time a frame: mean ${c.cpuMs.mean.toFixed(2)} ms, median ${c.cpuMs.median.toFixed(2)}, ` +
         `99th ${c.cpuMs.p99.toFixed(2)}, worst ${c.cpuMs.worst.toFixed(1)}, ${c.over4} over 4 ms, ${c.over8} over 8 ms ` +
         `(stages mean/worst: ${stages})`;
}

// Starts keeping requestAnimationFrame times in the page (window.zwFrames).
async function startFrameTimes(page) {
  await page.evaluate(() => {
    window.zwFrames = [];
    const step = (t) => { window.zwFrames.push(t); if (window.zwFrames.length < 100000) requestAnimationFrame(step); };
    requestAnimationFrame(step);
  });
}

// Why each late frame (an interval over 20 ms) was late: the test looking at the state in it,
// a frame of the game's own over 4 ms in it, or neither (the browser: its compositor, the GL).
function lateCauses(times, looks, slowFrames) {
  const causes = { look: 0, game: 0, browser: 0 };
  const overlaps = (a0, a1, b0, b1) => a0 < b1 && b0 < a1;
  for (let i = 1; i < times.length; i++) {
    const t0 = times[i - 1], t1 = times[i];
    if (t1 - t0 <= 20) continue;
    if (looks.some(([a, b]) => overlaps(a, b, t0, t1))) causes.look++;
    else if (slowFrames.some((f) => overlaps(f.at, f.at + f.ms, t0, t1))) causes.game++;
    else causes.browser++;
  }
  return causes;
}

// Plays as a player would for `seconds`: throws on the playing screen, PLAY on the menu, an ad
// closed, anything else (a fail screen, a prize) left with the back key. The test looks at the
// state about twice a second; each look is timed in the page so that the late frames can be
// told apart (lateCauses). Answers the rAF intervals, the game's own cost of those frames and
// the causes of the late ones.
async function play(page, seconds) {
  await page.evaluate(() => { Module.zestwickFrameCost(true); window.zwLooks = []; });
  await startFrameTimes(page);
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const d = JSON.parse(await page.evaluate(() => {
      const t0 = performance.now();
      const t = Module.zestwickDump();
      window.zwLooks.push([t0, performance.now()]);
      return t;
    }));
    if (d.adNetwork && d.adNetwork.onScreen) {
      await tapButton(page, 'ad', 'close');
    } else if (d.windows.includes('GameMainWindow') &&
               !d.windows.some((w) => w !== 'GameMainWindow' && w !== 'ReplayButtonWindow')) {
      await tapThrow(page);
    } else if (d.windows.includes('MainMenuWindow')) {
      await tapButton(page, 'MainMenuWindow', 'StartGame');
    } else {
      await page.keyboard.press('Escape');
    }
    await sleep(450);
  }
  const { frames, looks } = await page.evaluate(() => ({ frames: window.zwFrames, looks: window.zwLooks }));
  const cost = JSON.parse(await page.evaluate(() => Module.zestwickFrameCost(false)));
  const worstLook = Math.max(...looks.map(([a, b]) => b - a));
  return { intervals: intervalStats(frames), cost, late: lateCauses(frames, looks, cost.slowFrames || []),
           looks: looks.length, worstLookMs: worstLook, frames };
}

function describeLate(late) {
  return `late frames: ${late.browser} the browser's, ${late.game} with a game frame over 4 ms, ` +
         `${late.look} while the test looked at the state`;
}

// The yardstick: a page that only clears a WebGL canvas of the game's size every frame, in the
// same browser, viewport and pixel ratio. What it cannot hold, the game cannot either.
async function bareFrames(browser, contextOptions, width, height, seconds) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  await page.setContent('<!doctype html><html><body style="margin:0;background:#000">' +
                        '<canvas id="c" style="display:block"></canvas></body></html>');
  await page.evaluate(([w, h]) => {
    const c = document.getElementById('c');
    c.width = w; c.height = h;
    c.style.width = (w / devicePixelRatio) + 'px'; c.style.height = (h / devicePixelRatio) + 'px';
    const gl = c.getContext('webgl', { alpha: false, antialias: false });
    let n = 0;
    const draw = () => {
      n++;
      gl.clearColor((n % 60) / 60, 0.2, 0.3, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      requestAnimationFrame(draw);
    };
    requestAnimationFrame(draw);
  }, [width, height]);
  await sleep(1000);
  await startFrameTimes(page);
  await sleep(seconds * 1000);
  const frames = await page.evaluate(() => window.zwFrames);
  await context.close();
  return intervalStats(frames);
}

// Chromium's flags for the page tests: WebGL through the GPU process with SwiftShader, the
// software GL the headless machine has, and a phone's sound policy.
function chromiumArgs() {
  // The phone's sound policy: an AudioContext runs only once a gesture has activated the page.
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return args;
}

module.exports = {
  sleep, dump, pagePoint, clickPoint, tapButton, tapThrow, menuReady, intervalStats, describeIntervals,
  describeCost, describeLate, startFrameTimes, play, bareFrames, chromiumArgs,
};

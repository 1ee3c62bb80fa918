// The three browser engines the page is played in (make web-test), each from Debian's packages,
// behind one small interface, so that the same scripted run (web/test/engine-run.js) plays in
// all of them:
//   chromium  Debian's chromium through playwright-core (CDP)
//   firefox   Debian's firefox-esr through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver (W3C WebDriver), on a virtual X
//             display (Xvfb) since MiniBrowser has no headless mode
// A page: goto(url), reload(), evaluate(fnText, ...args) (a function's source run in the page,
// its answer JSON), tap(x, y) (a touch where the engine can, else a mouse click), key(name),
// screenshot(file), close(). open() answers null with the reason when an engine is missing.
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');
const { spawn, execFileSync } = require('child_process');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const which = (name) => {
  try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) { return ''; }
};
// A page function's answer crosses as JSON text: each protocol has its own limits on objects.
const wrap = (fn, args) => `Promise.resolve((${fn})(...${JSON.stringify(args)})).then((v) => JSON.stringify(v === undefined ? null : v))`;
const unwrap = (text) => {
  const v = JSON.parse(text);
  if (v && v.zwError) throw new Error(v.zwError);
  return v;
};
const asRoot = process.getuid && process.getuid() === 0;

async function chromium(width, height) {
  const exe = which('chromium');
  if (!exe) return { missing: 'chromium (Debian package chromium)' };
  const { chromium: pw } = require('playwright-core');
  const browser = await pw.launch({ executablePath: exe, headless: true, args: require('./lib').chromiumArgs() });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  return {
    name: 'chromium', version: browser.version(),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: async (fn, ...args) => unwrap(await page.evaluate(wrap(fn, args))),
    tap: (x, y) => page.touchscreen.tap(x, y),
    key: (k) => page.keyboard.press(k),
    screenshot: (file) => page.screenshot({ path: file }),
    close: () => browser.close(),
  };
}

async function firefox(width, height) {
  const exe = which('firefox-esr') || which('firefox');
  if (!exe) return { missing: 'firefox-esr (Debian package firefox-esr)' };
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: exe, headless: true,
    extraPrefsFirefox: { 'dom.serviceWorkers.testing.enabled': true },
  });
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 2, hasTouch: true, isMobile: false });
  return {
    name: 'firefox', version: await browser.version(),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: async (fn, ...args) => unwrap(await page.evaluate(wrap(fn, args))),
    tap: async (x, y) => {
      await page.mouse.click(x, y, { delay: 30 });
    },
    key: (k) => page.keyboard.press(k),
    screenshot: (file) => page.screenshot({ path: file }),
    close: () => browser.close(),
  };
}

// A minimal W3C WebDriver client: what the run needs and nothing more.
async function webkit(width, height) {
  const driverExe = which('WebKitWebDriver');
  const mini = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser',
                '/usr/libexec/webkit2gtk-4.1/MiniBrowser'].find((p) => fs.existsSync(p));
  const xvfb = which('Xvfb');
  if (!driverExe || !mini) return { missing: 'WebKitGTK (Debian packages webkit2gtk-driver and libwebkit2gtk-4.1-0)' };
  if (!xvfb && !process.env.DISPLAY) return { missing: 'a display for WebKitGTK (Debian package xvfb)' };
  const children = [];
  const env = { ...process.env };
  if (xvfb) {
    const display = `:${90 + Math.floor(Math.random() * 400)}`;
    children.push(spawn(xvfb, [display, '-screen', '0', `${width + 200}x${height + 200}x24`, '-nolisten', 'tcp'], { stdio: 'ignore' }));
    env.DISPLAY = display;
    await sleep(700);
  }
  const port = 4400 + Math.floor(Math.random() * 500);
  children.push(spawn(driverExe, [`--port=${port}`], { env, stdio: 'ignore' }));
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, url, body) => {
    const r = await fetch(base + url, { method, headers: { 'Content-Type': 'application/json' }, body: body ? JSON.stringify(body) : undefined });
    const j = await r.json();
    if (j.value && j.value.error) throw new Error(`webdriver ${url}: ${j.value.error}: ${j.value.message}`);
    return j.value;
  };
  let session = null;
  for (let i = 0; i < 50 && !session; i++) {
    try {
      session = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: mini, args: ['--automation'] } } },
      });
    } catch (e) { await sleep(200); }
  }
  const stop = () => children.forEach((c) => { try { c.kill(); } catch (e) { /* gone */ } });
  if (!session) { stop(); return { missing: 'a WebKitGTK session (WebKitWebDriver did not start MiniBrowser)' }; }
  const s = `/session/${session.sessionId}`;
  await call('POST', `${s}/window/rect`, { width, height }).catch(() => {});
  const pointer = async (type, x, y) => call('POST', `${s}/actions`, {
    actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: type }, actions: [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 40 }, { type: 'pointerUp', button: 0 }] }],
  });
  const keys = { Escape: '\uE00C', Space: ' ', Enter: '\uE007', m: 'm', M: 'M' };
  return {
    name: 'webkit', version: (session.capabilities && session.capabilities.browserVersion) || '?',
    goto: (url) => call('POST', `${s}/url`, { url }),
    reload: () => call('POST', `${s}/refresh`, {}),
    evaluate: (fn, ...args) => call('POST', `${s}/execute/async`, {
      script: `var done = arguments[arguments.length - 1];
               Promise.resolve().then(function () { return (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)); }.bind(null, ...Array.prototype.slice.call(arguments, 0, -1)))
                 .then(function (v) { done(JSON.stringify(v === undefined ? null : v)); }, function (e) { done(JSON.stringify({ zwError: String(e) })); });`,
      args,
    }).then(unwrap),
    tap: async (x, y) => {
      try { await pointer('touch', x, y); } catch (e) { await pointer('mouse', x, y); }
    },
    key: (k) => call('POST', `${s}/actions`, {
      actions: [{ type: 'key', id: 'kb', actions: [{ type: 'keyDown', value: keys[k] || k }, { type: 'keyUp', value: keys[k] || k }] }],
    }),
    screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await call('GET', `${s}/screenshot`), 'base64')),
    close: async () => { await call('DELETE', s).catch(() => {}); stop(); },
  };
}

const ENGINES = { chromium, firefox, webkit };

async function open(name, width, height) {
  try {
    return await ENGINES[name](width, height);
  } catch (e) {
    return { missing: `${name} did not start: ${String(e.message || e).split('\n')[0]}` };
  }
}

module.exports = { open, names: Object.keys(ENGINES), sleep, asRoot, tmp: () => fs.mkdtempSync(path.join(os.tmpdir(), 'zw-')) };

// Debian's Chromium, headless, showing a page as a phone does, and the game seen through
// the page: where its objects are and taps on them through the touch screen.
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const MOBILE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/124.0 Mobile Safari/537.36';
// The canvas the game lays itself out on, letter-boxed into the page.
const CANVAS = { width: 1080, height: 1920 };

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

function chromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH: apt-get install chromium');
}

// A browser on its own profile folder; `lang` sets the languages the page is told of.
export async function launch(profileDir, lang = 'en-US', extra = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', `--lang=${lang}`, `--accept-lang=${lang}`,
    '--autoplay-policy=document-user-activation-required'];
  // Chromium's sandbox refuses to run as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extra);
  return puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profileDir, args,
                            env: { ...process.env, LANGUAGE: lang.replace('-', '_') } });
}

// A page on `url` as a phone shows it, once the game has drawn its first picture. Errors
// printed to its console, uncaught ones and failed requests are collected in page.errors.
// `before(page)`, when given, runs before the page is opened (to take away what a browser
// may lack); `viewport` is the phone's shape (PHONE unless given).
export async function openPage(browser, url, { before = null, viewport = PHONE } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.log = [];  // everything the page printed, the game's own messages among them
  page.on('console', (m) => {
    page.log.push(m.text());
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('requestfailed', (r) => page.errors.push(`request failed: ${r.url()}`));
  await page.emulate({ viewport, userAgent: MOBILE_AGENT });
  if (before) await before(page);
  await page.goto(url);
  await page.waitForFunction('window.unlitFirstFrame', { timeout: 30000 });
  page.firstFrame = await page.evaluate('window.unlitFirstFrame');
  return page;
}

// The object shown at `path` (a script's path, "Canvas/GamePanel/Board"): its centre in
// canvas units, text and children; null when it is not shown.
export async function inspect(page, path) {
  return page.evaluate((p) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    return JSON.parse(Module.ccall('unlit_web_inspect', 'string', ['string'], [p]));
  }, path);
}

export async function locate(page, path) {
  const o = await inspect(page, path);
  return o && o.active ? o : null;
}

// A tap through the touch screen on a point in canvas units (origin at the centre, y up).
export async function tap(page, point) {
  if (!point) throw new Error('nothing to tap');
  const view = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const scale = Math.min(view.w / CANVAS.width, view.h / CANVAS.height);
  await page.touchscreen.tap(view.w / 2 + point.x * scale, view.h / 2 - point.y * scale);
}

// What a screen reader gets of the page, through the browser's own accessibility tree:
// one "role: name" line per named node (the text runs inside them left out).
export async function axText(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const named = nodes.filter((n) => !n.ignored && n.name && n.name.value);
  const names = new Set(named.filter((n) => !['StaticText', 'InlineTextBox'].includes(n.role.value)).map((n) => n.name.value));
  // A run of text is said on its own only where no element carries it as its name.
  return named.filter((n) => !['InlineTextBox', 'RootWebArea', 'row', 'gridcell'].includes(n.role.value) &&
                             !(n.role.value === 'StaticText' && names.has(n.name.value)))
    .map((n) => `${n.role.value}: ${n.name.value}`);
}

// Polls `probe` until it gives something; fails naming `what` after `ms`.
export async function waitFor(page, probe, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    let v = null;
    try {
      v = await probe();
    } catch (e) {
      // A page that reloads meanwhile (a tab taking over the game does) has no page to ask
      // for a moment: ask again.
      if (!/Execution context was destroyed|Cannot find context/.test(e.message)) throw e;
    }
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// A level line of assets/map ("1-1;3,3;1,2,4": name; columns,rows; lit cells from 1) and
// the cells (from 0) whose taps clear it, found by trying every set of taps on the first
// row and chasing the lights down (the rows below are then forced).
export function levelAnswer(line) {
  const [, size, lit] = line.split(';');
  const [cols, rows] = size.split(',').map(Number);
  const start = new Array(cols * rows).fill(0);
  for (const n of lit.split(',').filter(Boolean)) start[Number(n) - 1] = 1;
  let best = null;
  for (let first = 0; first < 1 << cols; first++) {
    const board = start.slice();
    const taps = [];
    const press = (i) => {
      const r = Math.floor(i / cols), c = i % cols;
      taps.push(i);
      for (const [dr, dc] of [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const rr = r + dr, cc = c + dc;
        if (rr >= 0 && rr < rows && cc >= 0 && cc < cols) board[rr * cols + cc] ^= 1;
      }
    };
    for (let c = 0; c < cols; c++) if (first & (1 << c)) press(c);
    for (let r = 1; r < rows; r++) for (let c = 0; c < cols; c++) if (board[(r - 1) * cols + c]) press(r * cols + c);
    if (board.every((v) => !v) && (!best || taps.length < best.length)) best = taps;
  }
  if (!best) throw new Error(`level ${line} has no answer`);
  return { cells: cols * rows, taps: best };
}

export function expect(cond, what) {
  if (!cond) throw new Error(what);
}

// The steps of an end-to-end run. Each prints "ok" with its time or "FAIL" with why;
// `failed` counts the failures (`fail` adds one found outside a step). With `only`, just the
// steps whose name holds it run; with `stopAtFailure`, the first failure ends the run.
export function steps({ only = null, stopAtFailure = false } = {}) {
  const run = {
    failed: 0,
    fail(what) {
      run.failed++;
      console.log(`FAIL ${what}`);
    },
    async step(name, body) {
      if (only && !name.includes(only)) return;
      const started = Date.now();
      try {
        await body();
        console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (e) {
        run.fail(`${name}: ${e.stack || e.message}`);
        if (stopAtFailure) throw e;
      }
    },
  };
  return run;
}

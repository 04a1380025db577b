// Pinch zoom on the game's page, in headless Chromium as a phone (390 x 844 at 3), through
// raw touches (CDP Input.dispatchTouchEvent, which the browser turns into its own gestures):
// two fingers zoom the page and are never a tap, held still or moved, whether the first
// lands on a cell or a button; one finger on the zoomed page switches the cell under it.
//   node web/e2e-zoom.mjs --site build-web/site
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, inspect, launch, locate, openPage, sleep, steps, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const site = resolve(args.site || join(HERE, '..', 'build-web', 'site'));
const run = steps({ stopAtFailure: true });
const SHAPE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// What the accessible copy says of the screen: its title, the steps, and the board's cells.
const screen = (page) => page.evaluate(() => JSON.parse(Module.ccall('unlit_web_mirror', 'string', [], [])));
const lights = (s) => s.board.cells.map((c) => (c.lit ? 1 : 0)).join('');
const zoom = (page) => page.evaluate(() => ({ scale: visualViewport.scale, left: visualViewport.offsetLeft,
                                               top: visualViewport.offsetTop }));
// Where a point in canvas units is in the zoomed view, as the browser's input takes it: in
// CSS pixels from the view's corner (a finger's place on the glass over the zoom); `shown`
// when the view holds it.
async function onScreen(page, point) {
  const { w, h, scale, left, top } = await page.evaluate(() => ({ w: innerWidth, h: innerHeight,
    scale: visualViewport.scale, left: visualViewport.offsetLeft, top: visualViewport.offsetTop }));
  const k = Math.min(w / 1080, h / 1920);
  const x = w / 2 + point.x * k - left, y = h / 2 - point.y * k - top;
  return { x, y, shown: x > 0 && y > 0 && x < w / scale && y < h / scale };
}

// Two fingers: the first comes down at `a` and moves a little on its own, the second comes
// down at `b`, they move `spread` CSS pixels each away from each other (towards when
// negative), and both lift. The browser takes fingers closer than a few centimetres for
// one: `a` and `b` are further apart.
async function pinch(cdp, a, b, spread) {
  expect(a.shown && b.shown, 'a finger is off the screen');
  const one = { x: a.x, y: a.y, id: 1 }, two = { x: b.x, y: b.y, id: 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [one] });
  await sleep(40);
  one.y += 4;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [one] });
  await sleep(40);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [one, two] });
  const d = Math.hypot(two.x - one.x, two.y - one.y);
  const ux = (two.x - one.x) / d * spread / 20, uy = (two.y - one.y) / d * spread / 20;
  for (let i = 1; i <= 20; i++) {
    one.x -= ux;
    one.y -= uy;
    two.x += ux;
    two.y += uy;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [one, two] });
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [one] });
  await sleep(40);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(600);
}

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'unlit-zoom-'));
const b = await launch(profile);
try {
  const p = await openPage(b, url, { viewport: SHAPE });
  const cdp = await p.createCDPSession();
  let board;
  await run.step('the page lets the player zoom', async () => {
    const meta = await p.evaluate(() => document.querySelector('meta[name=viewport]').content);
    expect(!/user-scalable\s*=\s*no|maximum-scale\s*=\s*1\b/.test(meta), `the viewport is "${meta}"`);
    // The tutorial, played through, leads to level 1.
    const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
    await sleep(1200);
    await tap(p, { x: area.x, y: area.y - 820 });
    await sleep(1500);
    const intro = (await inspect(p, 'Canvas/IntroPanel/Board')).children.filter((c) => c.active);
    await tap(p, intro[Math.floor(intro.length / 2)]);
    await sleep(1500);
    await tap(p, { x: area.x, y: area.y - 820 });
    board = await waitFor(p, async () => {
      const s = await screen(p);
      return s.board ? s : null;
    }, 'the board of level 1');
  });

  // Each finger on a cell, or one on a button: a tap there would switch or press it.
  const cell = (row, col) => board.board.cells.find((c) => c.row === row && c.col === col);
  await run.step('two fingers put on two cells and lifted switch nothing', async () => {
    await pinch(cdp, await onScreen(p, cell(3, 3)), await onScreen(p, cell(1, 3)), 0);
    const now = await screen(p);
    expect(lights(now) === lights(board), `the lights went from ${lights(board)} to ${lights(now)}`);
    expect(now.status === board.status, `the game says "${now.status}", not "${board.status}"`);
  });

  await run.step('two fingers on two cells zoom the page and switch nothing', async () => {
    // Some 25 pixels further apart each: the browser zooms by about half as much again.
    await pinch(cdp, await onScreen(p, cell(3, 3)), await onScreen(p, cell(1, 3)), 25);
    const z = await zoom(p);
    console.log(`     zoomed to ${z.scale.toFixed(2)}, the view at ${z.left.toFixed(0)}, ${z.top.toFixed(0)}`);
    expect(z.scale > 1.05, `the page is at scale ${z.scale}`);
    const now = await screen(p);
    expect(lights(now) === lights(board), `the lights went from ${lights(board)} to ${lights(now)}`);
    expect(now.status === board.status, `the game says "${now.status}", not "${board.status}"`);
  });

  await run.step('one finger on the zoomed page switches the cell under it', async () => {
    // The cell nearest the middle of the zoomed view, and its neighbours, switch.
    const z = await zoom(p);
    const view = await p.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const k = Math.min(view.w / 1080, view.h / 1920);
    const middle = { x: ((z.left + view.w / (2 * z.scale)) - view.w / 2) / k,
                     y: (view.h / 2 - (z.top + view.h / (2 * z.scale))) / k };
    const cells = board.board.cells;
    const target = cells.reduce((a, c) => (Math.hypot(c.x - middle.x, c.y - middle.y) <
                                           Math.hypot(a.x - middle.x, a.y - middle.y) ? c : a));
    const at = await onScreen(p, target);
    expect(at.shown, `no cell in the zoomed view (${JSON.stringify(z)})`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 3 }] });
    await sleep(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(800);
    const now = await screen(p);
    const want = cells.map((c) => ((Math.abs(c.row - target.row) + Math.abs(c.col - target.col) <= 1) !== c.lit ? 1 : 0))
      .join('');
    expect(lights(now) === want, `a tap on row ${target.row}, column ${target.col} left ${lights(now)}, not ${want}`);
    expect((await zoom(p)).scale === z.scale, "the tap changed the zoom");
  });

  await run.step('two fingers, the first on a button and the second on a cell, press nothing', async () => {
    const before = await screen(p);
    const gear = await locate(p, 'Canvas/GamePanel/Setting');
    await pinch(cdp, await onScreen(p, gear), await onScreen(p, cell(1, 3)), 0);
    await sleep(600);
    expect(!(await locate(p, 'Canvas/SettingPanel/Card')), 'the pinch opened the settings');
    const now = await screen(p);
    expect(lights(now) === lights(before) && now.status === before.status, 'the pinch played the board');
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
  });
} catch {
  // told by the step
} finally {
  await b.close();
  server.close();
  rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
if (run.failed) {
  console.log(`web zoom: ${run.failed} FAILED`);
  process.exit(1);
}

// What the game costs the browser's main thread while nothing moves, beside two floors: a
// static page (one picture) and a page running an empty animation loop. Measured as the
// main thread's busy time (CDP Performance.getMetrics "TaskDuration") over a stretch of
// real time, as a share of one core: on the settings screen (nothing animates there), and
// with the game's tab hidden behind another, with its sound unlocked first. Each figure
// is run --runs times (default 3): min / median / max.
//   node web/bench-idle.mjs --site build-web/site [--runs 3] [--seconds 8]
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inspect, launch, locate, openPage, sleep, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';

const argv = process.argv.slice(2);
const opt = (name, def) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : def);
const site = opt('--site', 'build-web/site');
const runs = Number(opt('--runs', 3));
const seconds = Number(opt('--seconds', 8));

const dirs = [];
const profile = () => {
  const d = mkdtempSync(join(tmpdir(), 'unlit-idle-'));
  dirs.push(d);
  return d;
};
// Share of a core the page's main thread was busy over `seconds`.
async function busy(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const read = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await read();
  const start = Date.now();
  await sleep(seconds * 1000);
  const share = (await read() - t0) / ((Date.now() - start) / 1000);
  await cdp.detach();
  return share * 100;
}
const stats = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return `min ${s[0].toFixed(2)} %, median ${s[Math.floor(s.length / 2)].toFixed(2)} %, max ${s[s.length - 1].toFixed(2)} %`;
};

const floors = mkdtempSync(join(tmpdir(), 'unlit-floors-'));
dirs.push(floors);
writeFileSync(join(floors, 'static.html'), '<!doctype html><body style="margin:0;background:#000">' +
  '<img src="icon-512.png" style="width:100%"></body>');
writeFileSync(join(floors, 'loop.html'), '<!doctype html><body style="margin:0;background:#000"><script>' +
  'requestAnimationFrame(function f() { requestAnimationFrame(f); });</script></body>');
const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const floorServer = await serve({ root: floors, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const floorUrl = `http://127.0.0.1:${floorServer.address().port}/`;
copyFileSync(join(site, 'icon-512.png'), join(floors, 'icon-512.png'));

const results = { static: [], loop: [], settings: [], hidden: [] };
try {
  for (let run = 0; run < runs; run++) {
    const b = await launch(profile());
    for (const floor of ['static', 'loop']) {
      const p = await b.newPage();
      await p.goto(`${floorUrl}${floor}.html`);
      await sleep(1000);
      results[floor].push(await busy(p));
      await p.close();
    }
    const p = await openPage(b, url);
    // Past the tutorial's first tip, so that the game's own screens are reached.
    const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
    await sleep(1200);
    await tap(p, { x: area.x, y: area.y - 820 });  // also unlocks the sound
    await sleep(1500);
    const board = await inspect(p, 'Canvas/IntroPanel/Board');
    const cells = board.children.filter((c) => c.active);
    await tap(p, cells[Math.floor(cells.length / 2)]);
    await sleep(1500);
    await tap(p, { x: area.x, y: area.y - 820 });
    const start = await waitFor(p, async () => (await locate(p, 'Canvas/StartPanel/StartButton')) ||
      (await inspect(p, 'Canvas/GamePanel/Level')), 'the screen after the tutorial');
    if (start.name === 'StartButton') {
      await sleep(800);
      await tap(p, start);
    }
    await waitFor(p, () => inspect(p, 'Canvas/GamePanel/Level'), 'the game screen');
    await sleep(800);
    await tap(p, await locate(p, 'Canvas/GamePanel/Setting'));
    await waitFor(p, () => locate(p, 'Canvas/SettingPanel/Card/CloseButton'), 'the settings');
    await sleep(2000);  // its opening
    results.settings.push(await busy(p));
    const cover = await b.newPage();
    await cover.goto(`${floorUrl}static.html`);
    await cover.bringToFront();
    await sleep(1500);
    const audio = await p.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    results.hidden.push(await busy(p));
    await p.bringToFront();
    await sleep(800);
    const back = await p.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    console.log(`run ${run + 1}: static ${results.static[run].toFixed(2)} %, empty loop ${results.loop[run].toFixed(2)} %, ` +
                `settings ${results.settings[run].toFixed(2)} %, hidden ${results.hidden[run].toFixed(2)} % ` +
                `(sound ${audio} while hidden, ${back} on return)`);
    await b.close();
  }
  console.log(`main thread over ${seconds} s, share of one core, ${runs} runs:`);
  console.log(`  static page (floor)      ${stats(results.static)}`);
  console.log(`  empty animation loop     ${stats(results.loop)}`);
  console.log(`  the game, settings open  ${stats(results.settings)}`);
  console.log(`  the game, tab hidden     ${stats(results.hidden)}`);
} finally {
  server.close();
  floorServer.close();
  for (const d of dirs) rmSync(d, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}

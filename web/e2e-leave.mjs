// A clear is kept however the page goes right after it: the clearing tap, then within 0.2 s
// the page is hidden (another tab comes to the front), navigated away or closed, before the
// game has run the level end it waits 0.8 s for. The site reopened in the same profile shows
// the level's stars. Headless Chromium as a phone, as web/e2e.mjs.
//   node web/e2e-leave.mjs --site build-web/site [--tool build/bin/unlit-tool]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, inspect, launch, levelAnswer, locate, openPage, sleep, steps, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';


const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const run = steps({ only: args.only });
const step = run.step;
const site = resolve(args.site || join(HERE, '..', 'build-web', 'site'));
// The native tool reads the record back as the game would (built by scripts/test).
const tool = resolve(args.tool || join(HERE, '..', 'build', 'bin', 'unlit-tool'));
const LEVELS = readFileSync(join(HERE, '..', 'assets', 'map'), 'utf8').split('\n').filter(Boolean);


async function passTutorial(page) {
  const area = await waitFor(page, () => locate(page, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
  await sleep(1200);  // its opening animation
  await tap(page, { x: area.x, y: area.y - 820 });
  await sleep(1500);
  const board = await inspect(page, 'Canvas/IntroPanel/Board');
  const cells = board.children.filter((c) => c.active);
  await tap(page, cells[Math.floor(cells.length / 2)]);
  await sleep(1500);
  await tap(page, { x: area.x, y: area.y - 820 });
}

async function openGame(page) {
  await waitFor(page, async () => (await locate(page, 'Canvas/StartPanel/StartButton')) ||
                                  (await inspect(page, 'Canvas/GamePanel/Level')), 'a first screen');
  const start = await locate(page, 'Canvas/StartPanel/StartButton');
  if (start) {
    await sleep(800);
    await tap(page, start);
  }
  const level = await waitFor(page, () => inspect(page, 'Canvas/GamePanel/Level'), 'the game screen');
  await sleep(800);
  return Number(level.text);
}

// Every tap of the level's answer but the last, then the last one: the time it was given.
async function clearingTap(page, index) {
  const board = await waitFor(page, async () => {
    const b = await inspect(page, 'Canvas/GamePanel/Board');
    return b && b.children.filter((c) => c.active).length ? b : null;
  }, 'the board');
  const cells = board.children.filter((c) => c.active);
  const taps = levelAnswer(LEVELS[index]).taps;
  for (const i of taps.slice(0, -1)) {
    await tap(page, cells[i]);
    await sleep(350);
  }
  await page.evaluate(() => { window.unlitLeaveLog = []; });
  await tap(page, cells[taps.at(-1)]);
  return Date.now();
}

// The stars kept for each level the record holds, read from the data folder as the game
// reads it at start.
const record = (page) => page.evaluate(() => {
  try {
    return FS.readFile(Module.unlitDataDir + '/map', { encoding: 'utf8' });
  } catch (e) {
    return null;
  }
});

// Ways a page goes: each is given the page right after the clearing tap.
const WAYS = [
  ['hidden behind another tab', async (page, browser) => {
    const other = await browser.newPage();
    await other.bringToFront();
    expect(await page.evaluate(() => document.hidden), 'the page is not hidden behind the other tab');
  }],
  ['navigated away', async (page) => {
    await page.goto('about:blank');
  }],
  ['closed', async (page) => {
    await page.close({ runBeforeUnload: false });
  }],
];

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const temps = [];
try {
  for (const [name, leave] of WAYS) {
    await step(`a clear is kept when the page is ${name} within 0.2 s of the clearing tap`, async () => {
      const dir = mkdtempSync(join(tmpdir(), 'unlit-leave-'));
      temps.push(dir);
      let b = await launch(dir);
      try {
        const p = await openPage(b, url);
        await p.evaluateOnNewDocument(() => {
          for (const t of ['pagehide', 'visibilitychange', 'freeze']) {
            addEventListener(t, () => (window.unlitLeaveLog || []).push(t), true);
          }
        });
        await passTutorial(p);
        const level = await openGame(p);
        expect(level === 1, `level ${level} opened after the tutorial`);
        const before = await record(p);
        const tapped = await clearingTap(p, 1);
        await leave(p, b);
        const after = Date.now() - tapped;
        console.log(`     left ${after} ms after the clearing tap`);
        expect(before === null, 'a record was saved before the clearing tap');
        expect(after < 200, `the page went ${after} ms after the tap`);
        await sleep(1500);  // the browser finishes what the page handed it
        if (!p.isClosed() && p.url() === url) {
          // A page that lives on flushes what it kept aside, and takes it out again.
          const spare = await p.evaluate(() => localStorage.getItem('unlit-unflushed ' + Module.unlitSite));
          expect(spare === null, `a copy is still kept aside after the flush: ${spare}`);
        }
        await b.close();
        b = await launch(dir);
        const again = await openPage(b, url);
        const now = await record(again);
        expect(now, 'no progress record on reopening: level 1\'s clear was lost');
        if (existsSync(tool)) {
          const file = join(dir, 'map.read');
          writeFileSync(file, now);
          const shown = execFileSync(tool, ['progress', 'show', file], { encoding: 'utf8' });
          const stars = /<XMapItem><LevelId>1<\/LevelId><Star>(\d+)<\/Star>/.exec(shown);
          console.log(`     level 1 kept with ${stars ? stars[1] : 'no'} stars`);
          expect(stars && Number(stars[1]) > 0, `the record holds no stars for level 1: ${shown}`);
        } else {
          console.log(`     (${tool} not built: the stars are not read back, only the level that opens)`);
        }
        const opened = await openGame(again);
        expect(opened === 2, `level ${opened} opened on reopening: level 1's clear was lost`);
      } finally {
        await b.close().catch(() => {});
      }
    });
  }
} finally {
  server.close();
  for (const dir of temps) {
    try { rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch { /* left in /tmp */ }
  }
}
if (run.failed) {
  console.log('web leaving: FAILED');
  process.exit(1);
}

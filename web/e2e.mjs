// The browser build end to end, in Debian's Chromium, headless, as a phone shows it
// (540 x 960, mobile, touch), played through real touch taps. Screenshots go to --out.
//   node web/e2e.mjs --site build-web/site --out build-web/e2e
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { axText, expect, inspect, launch, levelAnswer, locate, openPage, sleep, steps, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';
const run = steps({ stopAtFailure: true });
const step = run.step;


const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const site = args.site || join(HERE, '..', 'build-web', 'site');
const out = args.out || join(HERE, '..', 'build-web', 'e2e');
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const levels = readFileSync(join(HERE, '..', 'assets', 'map'), 'utf8').split('\n').filter(Boolean);

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const profiles = [];
function profile() {
  const dir = mkdtempSync(join(tmpdir(), 'unlit-e2e-'));
  profiles.push(dir);
  return dir;
}

async function shot(page, name) {
  await page.screenshot({ path: join(out, `${name}.png`) });
}

// The level open on the game screen, after the start screen's Play where it shows first.
async function openGame(page) {
  await waitFor(page, async () => (await locate(page, 'Canvas/StartPanel/StartButton')) ||
                                  (await inspect(page, 'Canvas/GamePanel/Level')), 'a first screen');
  const start = await locate(page, 'Canvas/StartPanel/StartButton');
  if (start) {
    await sleep(800);  // its opening animation
    await tap(page, start);
  }
  const level = await waitFor(page, () => inspect(page, 'Canvas/GamePanel/Level'), 'the game screen');
  await sleep(800);
  return level.text;
}

async function clearLevel(page, index) {
  await tapAnswer(page, index);
  await waitFor(page, () => locate(page, 'Canvas/GameOverPanel'), 'the level-cleared screen', 8000);
}

async function tapAnswer(page, index) {
  await tapLine(page, levels[index]);
}

async function tapLine(page, line) {
  const cells = (await waitFor(page, async () => {
    const b = await inspect(page, 'Canvas/GamePanel/Board');
    return b && b.children.filter((c) => c.active).length ? b : null;
  }, 'the board')).children.filter((c) => c.active);
  const answer = levelAnswer(line);
  expect(cells.length === answer.cells, `${cells.length} cells shown, the level has ${answer.cells}`);
  for (const i of answer.taps) {
    await tap(page, cells[i]);
    await sleep(350);
  }
}

// Presses the element of the accessible copy that `selector` names, as a reader's "activate".
const press = (page, selector) => page.evaluate((sel) => {
  const e = document.querySelector(sel);
  if (!e) throw new Error(`nothing at ${sel}`);
  e.click();
}, selector);
const announced = (page) => page.evaluate(() => document.querySelector('#mirror [aria-live]').textContent);

const flushes = (page) => page.evaluate(() => Module.flushes);
// Waits for a save after `before` flushes to have reached the browser's storage.
async function flushed(page, before) {
  await waitFor(page, () => page.evaluate((n) => Module.flushes > n && Module.storageFlushed(), before),
                'the save to reach the browser storage');
  expect(await page.evaluate(() => Module.flushFailures) === 0, 'a flush failed');
}

try {
  const home = profile();
  let browser = await launch(home);
  let page;
  await step('the page loads with no console error', async () => {
    page = await openPage(browser, url);
    // Load time is measured by scripts/web bench, not judged here: a loaded machine is no fault.
    console.log(`     first picture ${page.firstFrame} ms after navigation`);
    await sleep(1200);
    await shot(page, '01-tutorial');
    console.log(`     tutorial:\n       ${(await axText(page)).join('\n       ')}`);
    expect(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  });

  await step('the tutorial plays through taps and hands over to level 1', async () => {
    const area = await waitFor(page, () => locate(page, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
    await tap(page, { x: area.x, y: area.y - 820 });  // below the board: ends the first tip
    await sleep(1500);
    await shot(page, '02-tutorial-tip2');
    const board = await inspect(page, 'Canvas/IntroPanel/Board');
    const cells = board.children.filter((c) => c.active);
    await tap(page, cells[Math.floor(cells.length / 2)]);  // the centre cell, as the tip says
    await sleep(1500);
    await tap(page, { x: area.x, y: area.y - 820 });
    const level = await openGame(page);
    expect(level === '1', `level ${level} opened after the tutorial`);
    await shot(page, '03-level1');
  });

  await step('level 1 is cleared by taps right after the tutorial, and its stars are saved', async () => {
    const before = await flushes(page);
    await clearLevel(page, 1);
    await waitFor(page, () => locate(page, 'Canvas/GameOverPanel/Card/Buttons/NextButton'), 'the next button');
    await sleep(500);
    await shot(page, '04-level1-cleared');
    await flushed(page, before);
    // Something to lose now: the browser is asked to keep the site's data.
    await waitFor(page, () => page.evaluate(() => Module.unlitPersistAsked), 'the ask for persistent storage');
  });

  await step('a reload opens level 2', async () => {
    await page.reload();
    await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
    const level = await openGame(page);
    expect(level === '2', `level ${level} opened after a reload`);
    await shot(page, '05-reload-level2');
  });

  await step('a new browser on the same profile still opens level 2', async () => {
    await browser.close();
    browser = await launch(home);
    page = await openPage(browser, url);
    const level = await openGame(page);
    expect(level === '2', `level ${level} opened in a new browser`);
    expect(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  });

  await step('a settings switch survives a reload', async () => {
    const music = 'Canvas/SettingPanel/Card/Music/Switch/Caption';
    await tap(page, await locate(page, 'Canvas/GamePanel/Setting'));
    const before = await waitFor(page, () => inspect(page, music), 'the settings');
    await sleep(700);
    const saved = await flushes(page);
    await tap(page, before);
    await waitFor(page, async () => (await inspect(page, music)).text !== before.text, 'the switch to turn');
    await sleep(500);
    await shot(page, '06-settings-switched');
    await flushed(page, saved);
    await page.reload();
    await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
    await openGame(page);
    await tap(page, await locate(page, 'Canvas/GamePanel/Setting'));
    const after = await waitFor(page, () => inspect(page, music), 'the settings after a reload');
    expect(after.text !== before.text, `the switch reads "${after.text}" again after a reload`);
  });

  await step('the settings open on a frosted picture of the board, never read back from the GPU', async () => {
    const close = await locate(page, 'Canvas/SettingPanel/Card/CloseButton');
    if (close) {  // still open from the step before
      await tap(page, close);
      await waitFor(page, async () => !(await locate(page, 'Canvas/SettingPanel')), 'the settings to close');
      await sleep(600);
    }
    // Every read of pixels from WebGL counted from here on.
    await page.evaluate(() => {
      window.unlitPixelReads = 0;
      for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
        const read = gl.prototype.readPixels;
        gl.prototype.readPixels = function (...args) {
          window.unlitPixelReads++;
          return read.apply(this, args);
        };
      }
    });
    await tap(page, await locate(page, 'Canvas/GamePanel/Setting'));
    await waitFor(page, () => locate(page, 'Canvas/SettingPanel/Card/CloseButton'), 'the settings');
    await sleep(700);
    await shot(page, '06-settings-frosted');
    const reads = await page.evaluate(() => window.unlitPixelReads);
    expect(reads === 0, `${reads} reads of pixels from WebGL while the settings opened`);
    await tap(page, await locate(page, 'Canvas/SettingPanel/Card/CloseButton'));
    await waitFor(page, async () => !(await locate(page, 'Canvas/SettingPanel')), 'the settings to close');
    await sleep(600);
  });

  await step("the phone's Back closes the settings and the page stays", async () => {
    await tap(page, await locate(page, 'Canvas/GamePanel/Setting'));
    await waitFor(page, () => locate(page, 'Canvas/SettingPanel/Card/CloseButton'), 'the settings');
    await sleep(700);
    const before = page.url();
    await page.goBack({ timeout: 3000 }).catch(() => null);  // history only: no navigation
    await waitFor(page, async () => !(await locate(page, 'Canvas/SettingPanel')), 'the settings to close');
    expect(page.url() === before, `the page left for ${page.url()}`);
    expect(await locate(page, 'Canvas/GamePanel/Board'), 'the game screen is not shown');
    await sleep(600);
    await tap(page, await locate(page, 'Canvas/GamePanel/Setting'));  // and Back works again
    await waitFor(page, () => locate(page, 'Canvas/SettingPanel/Card/CloseButton'), 'the settings');
    await sleep(700);
    await page.goBack({ timeout: 3000 }).catch(() => null);
    await waitFor(page, async () => !(await locate(page, 'Canvas/SettingPanel')), 'the settings to close again');
  });

  await step('the site plays offline after the first visit', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
    const level = await openGame(page);
    expect(level === '2', `level ${level} opened offline`);
    await clearLevel(page, 2);
    await waitFor(page, () => locate(page, 'Canvas/GameOverPanel/Card/Buttons/NextButton'), 'the next button');
    await sleep(500);
    await shot(page, '07-offline-level2-cleared');
    await page.setOfflineMode(false);
  });
  await step('a reload while a save is being flushed never leaves an unreadable record', async () => {
    await page.reload();
    await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
    let level = Number(await openGame(page));
    for (let k = 0; k < 4; k++) {
      const before = await flushes(page);
      await tapAnswer(page, level);
      // The save comes a moment after the last tap; the reload lands while its flush is in
      // flight where the timing allows.
      await page.waitForFunction((n) => !Module.storageFlushed() || Module.flushes > n,
                                 { polling: 'raf', timeout: 5000 }, before);
      await sleep(k * 10);  // from the flush's start to near its end
      await page.reload();
      await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
      const now = Number(await openGame(page));
      expect(now === level || now === level + 1, `level ${now} opened after a reload that cut level ${level}'s save`);
      const bad = page.log.filter((t) => /unreadable|Progress reset|Progress read from the backup/.test(t));
      expect(bad.length === 0, `the record was damaged: ${bad.join(' | ')}`);
      console.log(`     level ${level}: its save ${now > level ? 'was' : 'was not'} in the storage at the reload`);
      level = now;
    }
    await shot(page, '09-after-interrupted-saves');
  });

  await step("a screen reader hears each screen and plays through the page's accessible copy", async () => {
    await page.reload();
    await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
    const level = Number(await openGame(page));
    const game = await axText(page);
    console.log(`     game screen:\n       ${game.join('\n       ')}`);
    expect(game.includes(`heading: Level ${level}`), 'no heading names the level');
    expect(game.some((l) => new RegExp(`^StaticText: Level ${level}\\. Lights on: \\d+\\. Steps: 0\\.$`).test(l)),
           'the level, lights on and steps are not read');
    expect(game.some((l) => /^grid: Board$/.test(l)), 'no grid for the board');
    expect(game.some((l) => /^button: Row 1, column 1: (lit|off)$/.test(l)), 'no cell says its row, column and light');
    for (const b of ['Back', 'Settings', 'Retry', 'Undo', 'Hint']) expect(game.includes(`button: ${b}`), `no button "${b}"`);
    const [, size] = levels[level].split(';');
    const cols = Number(size.split(',')[0]);
    for (const i of levelAnswer(levels[level]).taps) {
      const r = Math.floor(i / cols) + 1, c = (i % cols) + 1;
      await press(page, `#mirror [role=grid] [role=row]:nth-child(${r}) [role=gridcell]:nth-child(${c}) button`);
      await sleep(350);
      if (i !== levelAnswer(levels[level]).taps.at(-1)) {
        const said = await announced(page);
        expect(/Steps: \d+/.test(said), `after a tap the page says "${said}"`);
      }
    }
    await waitFor(page, () => locate(page, 'Canvas/GameOverPanel'), 'the level-cleared screen', 8000);
    // Its buttons can be pressed once its stars have landed.
    const cleared = await waitFor(page, async () => {
      const t = await axText(page);
      return t.includes('button: Next') ? t : null;
    }, 'the buttons of the clear in the accessible copy', 10000);
    console.log(`     level clear:\n       ${cleared.join('\n       ')}`);
    expect(cleared.includes('heading: Level Clear!'), 'the clear is not the heading');
    expect(/Level Clear!/.test(await announced(page)), 'the clear is not announced');
    // Next, pressed on the copy, opens the next level as a tap would.
    await page.evaluate(() => [...document.querySelectorAll('#mirror button')].find((b) => b.textContent === 'Next').click());
    await waitFor(page, async () => (await inspect(page, 'Canvas/GamePanel/Level'))?.text === String(level + 1) &&
                                    !(await locate(page, 'Canvas/GameOverPanel')), 'the next level, opened from the copy');
    await page.reload();
    await page.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
    await openGame(page);
    await page.evaluate(() => [...document.querySelectorAll('#mirror button')].find((b) => b.textContent === 'Settings').click());
    await waitFor(page, () => locate(page, 'Canvas/SettingPanel/Card/CloseButton'), 'the settings, opened from the copy');
    await sleep(700);
    const settings = await axText(page);
    console.log(`     settings:\n       ${settings.join('\n       ')}`);
    expect(settings.includes('heading: Settings'), 'the settings are not the heading');
    expect(settings.some((l) => /^button: Music (On|Off)$/.test(l)), 'the music switch does not say its name and state');
    await tap(page, await locate(page, 'Canvas/SettingPanel/Card/CloseButton'));
    await sleep(600);
  });
  await browser.close();

  // The day's board follows the date alone: on a page whose calendar says Monday 2027-01-04,
  // the board the native suite expects for that date (tests/game/model/XDailyPuzzle_test.cpp).
  await step("the daily puzzle is the date's board, and its share line reaches the clipboard", async () => {
    const b = await launch(profile());
    await b.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const p = await openPage(b, url, { before: (pg) => pg.evaluateOnNewDocument(() => {
      const RealDate = Date;
      const fixed = new RealDate(2027, 0, 4, 12, 0, 0).getTime();
      const started = RealDate.now();
      const now = () => fixed + (RealDate.now() - started);
      window.Date = class extends RealDate {
        constructor(...a) { super(...(a.length ? a : [now()])); }
        static now() { return now(); }
      };
    }) });
    await sleep(1200);  // the tutorial's opening, as on the first visit above
    const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
    await tap(p, { x: area.x, y: area.y - 820 });
    await sleep(1500);
    const board = await inspect(p, 'Canvas/IntroPanel/Board');
    await tap(p, board.children.filter((c) => c.active)[4]);
    await sleep(1500);
    await tap(p, { x: area.x, y: area.y - 820 });
    await openGame(p);
    await tap(p, await locate(p, 'Canvas/GamePanel/Back'));
    await tap(p, await waitFor(p, () => locate(p, 'Canvas/StartPanel/DailyButton'), 'the start screen'));
    const date = await waitFor(p, () => locate(p, 'Canvas/DailyPanel/Date'), 'the daily screen');
    expect(date.text === 'Monday  2027-01-04', `the daily screen says "${date.text}"`);
    await sleep(500);
    await tap(p, await locate(p, 'Canvas/DailyPanel/PlayButton'));
    await sleep(1500);
    await tapLine(p, 'daily;4,4;5,6,7,8,10,11,13,14,15,16');
    const result = await waitFor(p, () => locate(p, 'Canvas/DailyPanel/Card/Result'), 'the solved daily', 8000);
    expect(result.text === 'Solved in 4 steps · par 4', `the result reads "${result.text}"`);
    await sleep(500);
    await tap(p, await locate(p, 'Canvas/DailyPanel/ShareButton'));
    const line = 'Unlit daily 2027-01-04: 4 steps, par 4 \u2605\u2605\u2605';
    await waitFor(p, () => p.evaluate(() => Module.lastCopied), 'the share line');
    expect(await p.evaluate(() => Module.lastCopied) === line, 'the share line copied is not the line shown');
    const clip = await p.evaluate(() => navigator.clipboard.readText().catch((e) => `unread: ${e.message}`));
    expect(clip === line, `the clipboard holds "${clip}"`);
    await shot(p, '10-daily-shared');
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
    await b.close();
  });

  // A phone turned sideways: a word over the game asks for it upright; the game runs on
  // beneath and is as it was once the phone is upright again.
  await step('a phone held sideways is asked to turn, and upright again the game is as it was', async () => {
    const b = await launch(profile());
    const p = await openPage(b, url);
    // The page settles into its new shape before the next tap.
    const phone = async (width, height) => {
      await p.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await sleep(1000);
    };
    const notice = () => p.evaluate(() => {
      const t = document.getElementById('turn');
      return getComputedStyle(t).display === 'none' ? null : t.textContent.trim();
    });
    await phone(390, 844);
    const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
    await tap(p, { x: area.x, y: area.y - 820 });
    await sleep(1500);
    const cells = (await inspect(p, 'Canvas/IntroPanel/Board')).children.filter((c) => c.active);
    await tap(p, cells[Math.floor(cells.length / 2)]);
    await sleep(1500);
    await tap(p, { x: area.x, y: area.y - 820 });
    const level = await openGame(p);
    const board = (await inspect(p, 'Canvas/GamePanel/Board')).children.filter((c) => c.active);
    await tap(p, board[board.length - 1]);  // a corner: level 1 is not cleared by it
    await sleep(800);
    const lights = (await inspect(p, 'Canvas/GamePanel/Number')).text;
    expect(await notice() === null, 'the notice shows on an upright phone');

    await phone(844, 390);
    await shot(p, '11-landscape-phone');
    const word = await notice();
    expect(word === 'Turn your phone upright to play.', `sideways the page says "${word}"`);
    await phone(390, 844);
    await shot(p, '12-upright-again');
    expect(await notice() === null, 'the notice stays once the phone is upright');
    const after = [(await inspect(p, 'Canvas/GamePanel/Level')).text, (await inspect(p, 'Canvas/GamePanel/Number')).text];
    expect(after[0] === level && after[1] === lights,
           `level ${level} with ${lights} lights before, level ${after[0]} with ${after[1]} after`);
    // The page around the canvas takes the screen's background, not black.
    const page = await p.evaluate(() => getComputedStyle(document.body).backgroundColor);
    expect(page !== 'rgb(0, 0, 0)' && /^rgb\(/.test(page), `the page around the canvas is ${page}`);
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
    await b.close();

    // A desktop window of that shape keeps the letter-boxed game; a Chinese phone is asked
    // in Chinese. (A change of touch reloads the page in the test browser.)
    const zh = await launch(profile(), 'zh-CN');
    const q = await openPage(zh, url);
    const shown = () => q.evaluate(() => {
      const t = document.getElementById('turn');
      return getComputedStyle(t).display === 'none' ? null : t.textContent.trim();
    });
    await q.setViewport({ width: 844, height: 390, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    await q.waitForFunction('window.unlitFirstFrame', { timeout: 30000 });
    expect(await shown() === null, 'the notice shows in a desktop window');
    await q.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await q.waitForFunction('window.unlitFirstFrame', { timeout: 30000 });
    await sleep(500);
    const text = await shown();
    expect(text === '请把手机竖过来玩。', `sideways the Chinese page says "${text}"`);
    await zh.close();
  });

  for (const [lang, title, name, tag] of [['zh-CN', '玩法教学', 'simplified', 'zh-Hans'], ['zh-TW', '玩法教學', 'traditional', 'zh-Hant']]) {
    await step(`the ${name} Chinese screens render`, async () => {
      const b = await launch(profile(), lang);
      const p = await openPage(b, url);
      const t = await waitFor(p, () => inspect(p, 'Canvas/IntroPanel/Title'), 'the tutorial');
      await sleep(1200);
      await shot(p, `08-${name}-tutorial`);
      expect(t.text === title, `the tutorial's title reads "${t.text}"`);
      const pageLang = await p.evaluate(() => document.documentElement.lang);
      expect(pageLang === tag, `the page's language is "${pageLang}"`);
      console.log(`     tutorial (${name}):\n       ${(await axText(p)).join('\n       ')}`);
      expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
      await b.close();
    });
  }
} catch (e) {
  if (!run.failed) run.fail(e.stack || e);
} finally {
  server.close();
  for (const dir of profiles) {
    // A browser that is still closing may write into its profile: a leftover folder in /tmp is no failure.
    try { rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch (e) { console.log(`left ${dir}: ${e.code}`); }
  }
}
console.log(`screenshots in ${out}`);
if (run.failed) {
  console.log('web end-to-end: FAILED');
  process.exit(1);
}

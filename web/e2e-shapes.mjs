// The game at the shapes players have (360 x 640 at 3, 390 x 844 at 3, 412 x 915 at 2.625,
// 768 x 1024 at 2, 844 x 390 at 3) and in each language the settings offer, every screen
// captured in headless Chromium (as a phone, with touch taps) and drawn by the native game
// headless at the same canvas pixel size, through the same taps; each pair is compared pixel
// by pixel. One page per shape and language walks every screen: the tutorial, the start
// screen, the daily puzzle, a 10 x 10 board cleared into the ending, free play, the levels,
// a board with the settings over it, a level clear that keeps the stars won before, and the
// statistics. It starts from a record with every level but the last cleared, made with
// unlit-tool, so that one walk reaches the ending. Both sides run with reduced motion, so
// that the decorative loops rest and the two pictures are of the same moment. What a screen
// reader hears on each screen (the accessibility tree) is kept beside the pictures.
//   node web/e2e-shapes.mjs --site build-web/site --unlit build/bin/unlit [--tool build/bin/unlit-tool]
//                           [--out DIR] [--only SHAPE] [--lang en|zh-hans|zh-hant] [--jobs N]
import { execFile, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { axText, expect, inspect, launch, levelAnswer, locate, openPage, sleep, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const site = resolve(args.site || join(HERE, '..', 'build-web', 'site'));
const unlit = resolve(args.unlit || join(HERE, '..', 'build', 'bin', 'unlit'));
const tool = resolve(args.tool || join(dirname(unlit), 'unlit-tool'));
const out = resolve(args.out || join(HERE, '..', 'build-web', 'e2e-shapes'));
// Shapes and languages walked at once: most of a walk is waiting for the game's clips.
const jobs = Math.max(1, Number(args.jobs) || 3);
const LEVELS = readFileSync(join(HERE, '..', 'assets', 'map'), 'utf8').split('\n').filter(Boolean);
const il8n = (name) => Object.fromEntries(readFileSync(join(HERE, '..', 'assets', 'il8n', name), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => {
    const comma = l.indexOf(',');
    return [l.slice(0, comma), l.slice(comma + 1).replace(/\\n/g, '\n')];
  }));

export const SHAPES = [
  { width: 360, height: 640, deviceScaleFactor: 3 },
  { width: 390, height: 844, deviceScaleFactor: 3 },
  { width: 412, height: 915, deviceScaleFactor: 2.625 },
  { width: 768, height: 1024, deviceScaleFactor: 2 },
  { width: 844, height: 390, deviceScaleFactor: 3 },
];
// The languages the settings' Language button offers. English is the system's language
// here (the settings say "System"); the Chinese ones are chosen, as a player chooses them.
const LANGUAGES = [
  { name: 'en', browser: 'en-US', native: 'English', chosen: '', texts: il8n('English') },
  { name: 'zh-hans', browser: 'zh-CN', native: 'ChineseSimplified', chosen: 'ChineseSimplified',
    texts: il8n('ChineseSimplified') },
  { name: 'zh-hant', browser: 'zh-TW', native: 'ChineseTraditional', chosen: 'ChineseTraditional',
    texts: il8n('ChineseTraditional') },
];
// Each screen and the text its heading says to a screen reader (a key of the language
// files, or a function of them).
const SCREENS = {
  tutorial: 'Tutorial',
  start: null,
  daily: 'Daily',
  board10: (t) => t.A11yLevel.replace('{0}', '120'),
  ending: 'AllClear',
  freeplay: 'FreePlay',
  levels: 'Levels',
  game: (t) => t.A11yLevel.replace('{0}', '1'),
  settings: 'Settings',
  clear: 'LevelClear',
  stats: 'Statistics',
};
// A pixel differs when one of its channels is off by more than this many levels (of 255).
const LEVEL_TOLERANCE = 24;
// A pair of pictures matches when at most this share of their pixels differs: the edges of
// shapes the two renderers round differently, and nothing more.
const SHARE_TOLERANCE = 0.002;
// Pictures known not to match yet, with why: their difference is printed, not judged.
// Keys: "SHAPE", "SHAPE LANGUAGE", "SHAPE LANGUAGE SCREEN" or "SCREEN". None, now.
const KNOWN = {
};
const known = (shape, lang, screen) => KNOWN[`${shape} ${lang} ${screen}`] || KNOWN[`${shape} ${lang}`] ||
  KNOWN[shape] || KNOWN[screen] || null;

const temps = [];
function temp(prefix) {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  temps.push(dir);
  return dir;
}

// Compares two PNG files in a page of the browser (which decodes them): the share of
// pixels that differ by more than LEVEL_TOLERANCE, and the largest difference of a channel.
// Where the browser shows the canvas over another number of device pixels than it has
// (412 x 2.625 is 1081.5), it resamples the game's picture: the native picture is then
// resampled alike, drawn over the device pixels the canvas covers (`shown`).
async function compare(browser, web, native, shown) {
  const page = await browser.newPage();
  try {
    const url = (f) => `data:image/png;base64,${readFileSync(f).toString('base64')}`;
    return await page.evaluate(async (ua, ub, tolerance, shown) => {
      const load = (u) => new Promise((ok, no) => {
        const i = new Image();
        i.onload = () => ok(i);
        i.onerror = () => no(new Error('a picture that does not decode'));
        i.src = u;
      });
      const [ia, ib] = await Promise.all([load(ua), load(ub)]);
      const w = ia.naturalWidth, h = ia.naturalHeight;
      const resampled = w !== ib.naturalWidth || h !== ib.naturalHeight;
      const pixels = (img, to) => {
        const c = new OffscreenCanvas(w, h);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, to.w, to.h);
        return g.getImageData(0, 0, w, h).data;
      };
      const pa = pixels(ia, { w, h }), pb = pixels(ib, resampled ? shown : { w, h });
      const off = (i) => Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
      // The picture of the difference: the native one dimmed, what differs in red.
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      const diff = g.createImageData(w, h);
      let differing = 0, max = 0;
      for (let i = 0; i < pa.length; i += 4) {
        const d = off(i);
        if (d > max) max = d;
        const differs = d > tolerance;
        if (differs) differing++;
        diff.data[i] = differs ? 255 : pb[i] / 3;
        diff.data[i + 1] = differs ? 0 : pb[i + 1] / 3;
        diff.data[i + 2] = differs ? 0 : pb[i + 2] / 3;
        diff.data[i + 3] = 255;
      }
      g.putImageData(diff, 0, 0);
      const blob = await c.convertToBlob({ type: 'image/png' });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { share: differing / (w * h), max, web: `${ia.naturalWidth}x${ia.naturalHeight}`,
               native: `${ib.naturalWidth}x${ib.naturalHeight}`, resampled, picture: btoa(text) };
    }, url(web), url(native), LEVEL_TOLERANCE, shown);
  } finally {
    await page.close();
  }
}

// A data folder where every level but the last is cleared with three stars and the
// tutorial is still to come, in `lang`'s choice of language: made once per language.
function seed(lang) {
  const run = (...a) => {
    try {
      execFileSync(tool, a, { stdio: 'pipe', encoding: 'utf8' });
    } catch (e) {
      throw new Error(`unlit-tool ${a[0]} ${a[1]}: ${e.stderr || e.message}`);
    }
  };
  const dir = temp(`unlit-shapes-seed-${lang.name}-`);
  // Level ids count from 1; the first line of the catalogue is the tutorial's board.
  const items = LEVELS.slice(1, -1).map((l, i) => `${i + 1}:3`).join(',');
  run('progress', 'new', join(dir, 'map'), '--items', items, '--help-count', '4',
      '--help-date', String(new Date().getDate()));
  run('prefs', 'set', dir, 'IsIntro', '0', ...(lang.chosen ? ['language', lang.chosen] : []));
  rmSync(join(dir, 'map.bak'), { force: true });
  return dir;
}
// The same folder for the page: what a closed page keeps aside for the next start goes back
// into its data folder before the game's main, so the page starts from these files.
function seedForPage(dir) {
  const spare = {};
  for (const f of ['map', 'prefs']) spare[`/unlit/data/${f}`] = readFileSync(join(dir, f)).toString('base64');
  return JSON.stringify(spare);
}

const runNative = promisify(execFile);

// One walk through every screen at `shape` in `lang`: the pictures of both sides, what the
// accessibility tree says on each screen, and the comparison of each pair.
async function walk(url, shape, lang, seeded) {
  const name = `${shape.width}x${shape.height}@${shape.deviceScaleFactor}`;
  const dir = join(out, name, lang.name);
  mkdirSync(dir, { recursive: true });
  const b = await launch(temp('unlit-shapes-'), lang.browser);
  const results = [];
  const heard = {};
  const log = [];
  let p = null;
  try {
    const spare = seedForPage(seeded);
    p = await openPage(b, url, { viewport: { ...shape, isMobile: true, hasTouch: true },
      before: async (pg) => {
        await pg.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
        await pg.evaluateOnNewDocument((s) => {
          if (localStorage.getItem('unlit-shapes-seeded')) return;
          localStorage.setItem('unlit-unflushed /', s);
          localStorage.setItem('unlit-shapes-seeded', '1');
        }, spare);
      } });
    const canvas = await p.evaluate(() => ({ w: document.querySelector('canvas').width, h: document.querySelector('canvas').height }));
    // A phone held sideways is asked to turn upright, and the game runs on beneath the word:
    // seen once, the word is put aside so that the game itself is compared.
    const turn = await p.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    expect(turn === (shape.width > shape.height), `the word to turn the phone ${turn ? 'shows' : 'does not show'}`);
    if (turn) {
      await p.screenshot({ path: join(dir, 'web-turn.png') });
      const word = await p.evaluate(() => document.getElementById('turn-text').textContent);
      heard.turn = [`status: ${word}`];
      await p.addStyleTag({ content: '#turn { display: none !important; }' });
    }
    // The same taps, as a script for the native game: every wait is the web side's too.
    const script = [];
    const shot = async (screen) => {
      await p.screenshot({ path: join(dir, `web-${screen}.png`) });
      script.push(`screenshot native-${screen}.png`);
      heard[screen] = await axText(p);
    };
    const wait = async (s) => {
      await sleep(s * 1000);
      script.push(`wait ${s}`);
    };
    // Waits for `probe` (a screen's entry over), then `extra` seconds more; the native game
    // waits as long in all, or `least` seconds. A page slowed by the machine runs its clips
    // late, and the picture of a screen is taken at rest on both sides.
    const settle = async (probe, what, extra, least = 0) => {
      const started = Date.now();
      await waitFor(p, probe, what);
      await sleep(extra * 1000);
      script.push(`wait ${Math.max(least, Math.ceil((Date.now() - started) / 100) / 10)}`);
    };
    const mirrored = () => p.evaluate(() => JSON.parse(Module.ccall('unlit_web_mirror', 'string', [], [])));
    const click = async (point) => {
      await tap(p, point);
      script.push(`click ${point.x.toFixed(1)} ${point.y.toFixed(1)}`);
    };
    // The mouse's wheel over a point, by `notches` (positive away from the player, as the
    // browser's 100 pixels of deltaY a notch).
    const wheel = async (point, notches) => {
      const view = await p.evaluate(() => ({ w: innerWidth, h: innerHeight }));
      const scale = Math.min(view.w / 1080, view.h / 1920);
      await p.mouse.move(view.w / 2 + point.x * scale, view.h / 2 - point.y * scale);
      await p.mouse.wheel({ deltaY: -100 * notches });
      script.push(`wheel ${point.x.toFixed(1)} ${point.y.toFixed(1)} ${notches}`);
    };
    const press = async (path, s = 1) => {
      const o = await waitFor(p, () => locate(p, path), path);
      await click(o);
      await wait(s);
    };
    const board = () => waitFor(p, async () => {
      const o = await inspect(p, 'Canvas/GamePanel/Board');
      return o && o.children.filter((c) => c.active).length ? o.children.filter((c) => c.active) : null;
    }, 'the board');

    const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
    await wait(1.5);
    await shot('tutorial');
    await click({ x: area.x, y: area.y - 820 });
    await wait(1.5);
    const intro = (await inspect(p, 'Canvas/IntroPanel/Board')).children.filter((c) => c.active);
    await click(intro[Math.floor(intro.length / 2)]);
    await wait(1.5);
    await click({ x: area.x, y: area.y - 820 });
    // The tutorial leads to the next level to play, the last one, whose hundred cells come
    // in one after another: it can be played once they are in.
    await settle(async () => (await mirrored()).board, 'the board of level 120', 1, 2.5);
    const last = await board();
    await shot('board10');
    // Each tap once the flips of the one before are over: a cell turned edge-on for the
    // frame at the middle of its flip takes no tap.
    const steps = async () => Number(((await mirrored()).status.match(/(\d+)\D*$/) || [])[1]);
    const answer120 = levelAnswer(LEVELS[LEVELS.length - 1]).taps;
    for (let step = 1; step <= answer120.length; step++) {
      await click(last[answer120[step - 1]]);
      // Each tap taken in before the next (the last one clears the board, which then
      // says no steps).
      if (step < answer120.length) await waitFor(p, async () => (await steps()) === step, `step ${step} on the 10 x 10 board`);
      await wait(0.45);
    }
    // Its buttons come last, after the star.
    await settle(() => locate(p, 'Canvas/EndingPanel/Card/Buttons/FreePlayButton'), 'the ending', 1.5, 4);
    await shot('ending');
    await press('Canvas/EndingPanel/Card/Buttons/FreePlayButton');
    await shot('freeplay');
    await press('Canvas/FreePlayPanel/BackButton');
    await waitFor(p, () => locate(p, 'Canvas/StartPanel/StartButton'), 'the start screen');
    await shot('start');
    await press('Canvas/StartPanel/DailyButton');
    await shot('daily');
    await press('Canvas/DailyPanel/BackButton');
    await press('Canvas/StartPanel/LevelsButton');
    // The list opens on the last level, every one cleared: a long turn of the wheel takes
    // it to the top, where it stops on both sides alike.
    const list = await locate(p, 'Canvas/LevelPanel/List');
    await wheel(list, 300);
    await wait(1);
    await shot('levels');
    const tile = await locate(p, 'Canvas/LevelPanel/List/Content/Row1-1/Level1');
    expect(tile, 'no tile of level 1 at the top of the list');
    await click(tile);
    await settle(async () => (await mirrored()).board, 'the board of level 1', 1);
    const cells = await board();
    await shot('game');
    await press('Canvas/GamePanel/Setting');
    await shot('settings');
    await press('Canvas/SettingPanel/Card/CloseButton');
    // Two more steps than the answer: fewer stars than the record keeps.
    const answer = levelAnswer(LEVELS[1]).taps;
    const other = (answer[0] + 1) % cells.length;
    for (const i of [other, other, ...answer]) {
      await click(cells[i]);
      await wait(0.45);
    }
    // Its buttons come last, after the stars.
    await settle(() => locate(p, 'Canvas/GameOverPanel/Card/Buttons/NextButton'), 'the level clear', 1.5, 4);
    await shot('clear');
    await press('Canvas/GameOverPanel/Card/Buttons/GameCenterButton');
    await shot('stats');
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);

    writeFileSync(join(dir, 'heard.json'), JSON.stringify(heard, null, 1));
    // A screen reader hears each screen's title, in the walk's language.
    for (const [screen, key] of Object.entries(SCREENS)) {
      const want = typeof key === 'function' ? key(lang.texts) : key && lang.texts[key];
      const heading = (heard[screen] || []).find((l) => l.startsWith('heading: '));
      if (want) expect(heading === `heading: ${want.replace(/\s+/g, ' ')}`,
                       `on ${screen} a screen reader hears ${heading || 'no heading'}, not "${want}"`);
      expect((heard[screen] || []).some((l) => l.startsWith('button: ')), `on ${screen} a screen reader hears no button`);
    }

    writeFileSync(join(dir, 'native.script'), script.join('\n') + '\n');
    const data = temp('unlit-shapes-data-');
    cpSync(seeded, data, { recursive: true });
    await runNative(unlit, ['--headless', '--reduced-motion', '--width', String(canvas.w), '--height', String(canvas.h),
      '--language', lang.native, '--data-dir', data, '--script', join(dir, 'native.script'), '--screenshot-dir', dir],
    { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    for (const screen of Object.keys(SCREENS)) {
      const native = join(dir, `native-${screen}.png`);
      expect(existsSync(native), `the native game wrote no ${screen} picture`);
      const { picture, ...r } = await compare(b, join(dir, `web-${screen}.png`), native,
        { w: shape.width * shape.deviceScaleFactor, h: shape.height * shape.deviceScaleFactor });
      writeFileSync(join(dir, `diff-${screen}.png`), Buffer.from(picture, 'base64'));
      const why = known(name, lang.name, screen);
      const ok = r.share <= SHARE_TOLERANCE;
      results.push({ shape: name, lang: lang.name, screen, ...r, judged: !why, ok, known: why });
      log.push(`${why ? 'info' : (ok ? 'ok  ' : 'FAIL')} ${name} ${lang.name} ${screen}: ` +
               `${(r.share * 100).toFixed(2)} % of pixels differ by more than ${LEVEL_TOLERANCE} levels, at most ${r.max} ` +
               `(web ${r.web}, native ${r.native})${why ? `, reported only: ${why}` : ''}`);
    }
  } catch (e) {
    // What the page showed when the walk went wrong.
    if (p) await p.screenshot({ path: join(dir, 'web-failed.png') }).catch(() => {});
    results.push({ shape: name, lang: lang.name, screen: null, judged: true, ok: false, error: e.message });
    log.push(`FAIL ${name} ${lang.name}: ${e.stack || e.message}`);
  } finally {
    await b.close().catch(() => {});
  }
  console.log(log.join('\n'));
  return { results, heard: { shape: name, lang: lang.name, heard } };
}

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
rmSync(out, { recursive: true, force: true });
const results = [];
const heard = [];
try {
  const languages = LANGUAGES.filter((l) => !args.lang || l.name === args.lang);
  const seeded = Object.fromEntries(languages.map((l) => [l.name, seed(l)]));
  const queue = [];
  for (const shape of SHAPES) {
    if (args.only && `${shape.width}x${shape.height}@${shape.deviceScaleFactor}` !== args.only) continue;
    for (const lang of languages) queue.push([shape, lang]);
  }
  await Promise.all(Array.from({ length: Math.min(jobs, queue.length) }, async () => {
    for (let next; (next = queue.shift());) {
      const r = await walk(url, next[0], next[1], seeded[next[1].name]);
      results.push(...r.results);
      heard.push(r.heard);
    }
  }));
} finally {
  server.close();
  for (const d of temps) {
    try { rmSync(d, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch { /* left in /tmp */ }
  }
}
mkdirSync(out, { recursive: true });
writeFileSync(join(out, 'differences.json'), JSON.stringify(results, null, 1));
writeFileSync(join(out, 'heard.json'), JSON.stringify(heard, null, 1));
// Per shape, the largest difference among the pairs.
for (const shape of [...new Set(results.map((r) => r.shape))]) {
  const pairs = results.filter((r) => r.shape === shape && r.screen);
  if (!pairs.length) continue;
  const worst = pairs.reduce((a, r) => (r.share > a.share ? r : a));
  const max = Math.max(...pairs.map((r) => r.max));
  console.log(`     ${shape}: largest share ${(worst.share * 100).toFixed(2)} % (${worst.lang} ${worst.screen}), ` +
              `largest level ${max}, ${pairs.filter((r) => r.judged).length} of ${pairs.length} pairs judged`);
}
console.log(`pictures in ${out}`);
if (results.some((r) => r.judged && !r.ok)) {
  console.log('web shapes: FAILED');
  process.exit(1);
}

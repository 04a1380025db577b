// The game at the shapes players have: 360 x 640 at 3, 390 x 844 at 3, 412 x 915 at 2.625,
// 768 x 1024 at 2 and 844 x 390 at 3. On each, the tutorial's first screen, the game screen,
// the settings over it and a level clear are captured in headless Chromium (as a phone, with
// touch taps) and drawn by the native game headless at the same canvas pixel size, through
// the same taps; each pair is compared pixel by pixel. Both sides run with reduced motion,
// so that the decorative loops rest and the two pictures are of the same moment.
//   node web/e2e-shapes.mjs --site build-web/site --unlit build/bin/unlit [--out DIR]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, inspect, launch, levelAnswer, locate, openPage, sleep, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const site = resolve(args.site || join(HERE, '..', 'build-web', 'site'));
const unlit = resolve(args.unlit || join(HERE, '..', 'build', 'bin', 'unlit'));
const out = resolve(args.out || join(HERE, '..', 'build-web', 'e2e-shapes'));
const LEVELS = readFileSync(join(HERE, '..', 'assets', 'map'), 'utf8').split('\n').filter(Boolean);

export const SHAPES = [
  { width: 360, height: 640, deviceScaleFactor: 3 },
  { width: 390, height: 844, deviceScaleFactor: 3 },
  { width: 412, height: 915, deviceScaleFactor: 2.625 },
  { width: 768, height: 1024, deviceScaleFactor: 2 },
  { width: 844, height: 390, deviceScaleFactor: 3 },
];
const SCREENS = ['tutorial', 'game', 'settings', 'clear'];
// A pixel differs when one of its channels is off by more than this many levels (of 255).
const LEVEL_TOLERANCE = 24;
// A pair of pictures matches when at most this share of their pixels differs: the edges of
// shapes the two renderers round differently, and nothing more.
const SHARE_TOLERANCE = 0.002;
// Pictures known not to match yet, with why: their difference is printed, not judged.
const KNOWN = {
  '412x915@2.625': 'the browser shows the 1081 x 2401 canvas in 1082 x 2402 device pixels, resampled',
};
const known = (shape, screen) => KNOWN[`${shape} ${screen}`] || KNOWN[shape] || KNOWN[screen] || null;

let failed = 0;

// Compares two PNG files in a page of the browser (which decodes them): the share of
// pixels that differ by more than LEVEL_TOLERANCE, and the largest difference of a channel.
async function compare(browser, a, b) {
  const page = await browser.newPage();
  try {
    const url = (f) => `data:image/png;base64,${readFileSync(f).toString('base64')}`;
    return await page.evaluate(async (ua, ub, tolerance) => {
      const load = (u) => new Promise((ok, no) => {
        const i = new Image();
        i.onload = () => ok(i);
        i.onerror = () => no(new Error('a picture that does not decode'));
        i.src = u;
      });
      const [ia, ib] = await Promise.all([load(ua), load(ub)]);
      const w = ib.naturalWidth, h = ib.naturalHeight;
      const pixels = (img) => {
        const c = new OffscreenCanvas(w, h);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, w, h);
        return g.getImageData(0, 0, w, h).data;
      };
      const pa = pixels(ia), pb = pixels(ib);
      // The picture of the difference: the native one dimmed, what differs in red.
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      const diff = g.createImageData(w, h);
      let differing = 0, max = 0;
      for (let i = 0; i < pa.length; i += 4) {
        const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
        if (d > max) max = d;
        const off = d > tolerance;
        if (off) differing++;
        diff.data[i] = off ? 255 : pb[i] / 3;
        diff.data[i + 1] = off ? 0 : pb[i + 1] / 3;
        diff.data[i + 2] = off ? 0 : pb[i + 2] / 3;
        diff.data[i + 3] = 255;
      }
      g.putImageData(diff, 0, 0);
      const blob = await c.convertToBlob({ type: 'image/png' });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { share: differing / (w * h), max, web: `${ia.naturalWidth}x${ia.naturalHeight}`, native: `${w}x${h}`,
               picture: btoa(text) };
    }, url(a), url(b), LEVEL_TOLERANCE);
  } finally {
    await page.close();
  }
}

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
rmSync(out, { recursive: true, force: true });
const temps = [];
const results = [];
try {
  for (const shape of SHAPES) {
    const name = `${shape.width}x${shape.height}@${shape.deviceScaleFactor}`;
    if (args.only && name !== args.only) continue;
    const dir = join(out, name);
    mkdirSync(dir, { recursive: true });
    const profile = mkdtempSync(join(tmpdir(), 'unlit-shapes-'));
    temps.push(profile);
    const b = await launch(profile);
    try {
      const p = await openPage(b, url, { viewport: { ...shape, isMobile: true, hasTouch: true },
        before: (pg) => pg.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]) });
      const canvas = await p.evaluate(() => ({ w: document.querySelector('canvas').width, h: document.querySelector('canvas').height }));
      // A phone held sideways is asked to turn upright, and the game runs on beneath the word:
      // seen once, the word is put aside so that the game itself is compared.
      const turn = await p.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      expect(turn === (shape.width > shape.height), `${name}: the word to turn the phone ${turn ? 'shows' : 'does not show'}`);
      if (turn) {
        await p.screenshot({ path: join(dir, 'web-turn.png') });
        await p.addStyleTag({ content: '#turn { display: none !important; }' });
      }
      // The same taps, as a script for the native game: every wait is the web side's too.
      const script = [];
      const shot = async (screen) => {
        await p.screenshot({ path: join(dir, `web-${screen}.png`) });
        script.push(`screenshot native-${screen}.png`);
      };
      const wait = async (s) => {
        await sleep(s * 1000);
        script.push(`wait ${s}`);
      };
      const click = async (point) => {
        await tap(p, point);
        script.push(`click ${point.x.toFixed(1)} ${point.y.toFixed(1)}`);
      };
      const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
      await wait(1.5);
      await shot('tutorial');
      await click({ x: area.x, y: area.y - 820 });
      await wait(1.5);
      const intro = (await inspect(p, 'Canvas/IntroPanel/Board')).children.filter((c) => c.active);
      await click(intro[Math.floor(intro.length / 2)]);
      await wait(1.5);
      await click({ x: area.x, y: area.y - 820 });
      await wait(1.5);
      const start = await locate(p, 'Canvas/StartPanel/StartButton');
      if (start) {
        await click(start);
        await wait(1.5);
      }
      const board = await waitFor(p, async () => {
        const o = await inspect(p, 'Canvas/GamePanel/Board');
        return o && o.children.filter((c) => c.active).length ? o : null;
      }, 'the board');
      await shot('game');
      await click(await locate(p, 'Canvas/GamePanel/Setting'));
      await wait(1.5);
      await shot('settings');
      await click(await locate(p, 'Canvas/SettingPanel/Card/CloseButton'));
      await wait(1.5);
      const cells = board.children.filter((c) => c.active);
      for (const i of levelAnswer(LEVELS[1]).taps) {
        await click(cells[i]);
        await wait(0.4);
      }
      await wait(4);
      expect(await locate(p, 'Canvas/GameOverPanel/Card/Buttons/NextButton'), 'no level clear after the taps');
      await shot('clear');
      expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);

      writeFileSync(join(dir, 'native.script'), script.join('\n') + '\n');
      const data = mkdtempSync(join(tmpdir(), 'unlit-shapes-data-'));
      temps.push(data);
      execFileSync(unlit, ['--headless', '--reduced-motion', '--width', String(canvas.w), '--height', String(canvas.h),
        '--data-dir', data, '--script', join(dir, 'native.script'), '--screenshot-dir', dir],
      { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
      for (const screen of SCREENS) {
        const native = join(dir, `native-${screen}.png`);
        expect(existsSync(native), `the native game wrote no ${screen} picture`);
        const { picture, ...r } = await compare(b, join(dir, `web-${screen}.png`), native);
        writeFileSync(join(dir, `diff-${screen}.png`), Buffer.from(picture, 'base64'));
        const why = known(name, screen);
        const judged = !why;
        const ok = r.share <= SHARE_TOLERANCE;
        results.push({ shape: name, screen, ...r, judged, ok, known: why });
        console.log(`${judged ? (ok ? 'ok  ' : 'FAIL') : 'info'} ${name} ${screen}: ${(r.share * 100).toFixed(2)} % of pixels ` +
                    `differ by more than ${LEVEL_TOLERANCE} levels, at most ${r.max} (web ${r.web}, native ${r.native})` +
                    (judged ? '' : `, reported only: ${why}`));
        if (judged && !ok) failed++;
      }
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e.stack || e.message}`);
    } finally {
      await b.close().catch(() => {});
    }
  }
} finally {
  server.close();
  for (const d of temps) {
    try { rmSync(d, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch { /* left in /tmp */ }
  }
}
writeFileSync(join(out, 'differences.json'), JSON.stringify(results, null, 1));
console.log(`pictures in ${out}`);
if (failed) {
  console.log('web shapes: FAILED');
  process.exit(1);
}

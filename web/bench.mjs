// The browser build against its budgets: download sizes (raw, gzip and brotli; the first
// download is what the first picture waits for: page, script, code and first pack), the time from
// navigation to the game's first picture in headless Chromium as a phone, and the frame
// rate while the game animates. Exits 1 when a budget is missed.
//   node web/bench.mjs --site build-web/site [--runs N]
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, openPage, sleep } from './phone.mjs';
import { serve } from './serve.mjs';

const argv = process.argv.slice(2);
const opt = (name, def) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : def);
const site = opt('--site', 'build-web/site');
const runs = Number(opt('--runs', 7));

const MB = 1e6;
// The first download's budget is what a 4 Mbit/s link carries in the time the load goal
// leaves (at most 1.5 x the SDL2 floor page, scripts/web bench-load).
const BUDGET = { wasmGzip: 0.8 * MB, dataGzip: 0.2 * MB, firstBrotli: 0.8 * MB, firstPictureMs: 1500 };
let missed = 0;
function check(what, ok) {
  if (!ok) missed++;
  return ok ? 'within budget' : 'OVER BUDGET';
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

console.log('file            raw bytes   gzip -9 bytes   brotli bytes');
const sizes = {};
// The game's files carry a hash of their bytes in their names.
const named = (name) => {
  const [stem, ext] = name.split('.');
  return readdirSync(site).find((f) => new RegExp(`^${stem}\\.[0-9a-f]+\\.${ext}$`).test(f)) || name;
};
for (const name of ['unlit.wasm', 'unlit.data', 'unlit.late', 'unlit.js', 'index.html', 'sw.js']) {
  const raw = readFileSync(join(site, named(name)));
  const br = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 } });
  sizes[name] = { raw: raw.length, gzip: gzipSync(raw, { level: 9 }).length, br: Math.min(raw.length, br.length) };
  console.log(`${name.padEnd(14)} ${String(raw.length).padStart(10)}  ${String(sizes[name].gzip).padStart(14)}  ` +
              `${String(sizes[name].br).padStart(13)}`);
}
const firstBytes = ['unlit.wasm', 'unlit.data', 'unlit.js', 'index.html'].reduce((a, n) => a + sizes[n].br, 0);
console.log(`wasm gzip ${(sizes['unlit.wasm'].gzip / MB).toFixed(2)} MB (budget ${BUDGET.wasmGzip / MB} MB): ` +
            check('wasm', sizes['unlit.wasm'].gzip <= BUDGET.wasmGzip));
console.log(`first pack gzip ${(sizes['unlit.data'].gzip / MB).toFixed(2)} MB (budget ${BUDGET.dataGzip / MB} MB): ` +
            check('data', sizes['unlit.data'].gzip <= BUDGET.dataGzip));
console.log(`first download brotli ${(firstBytes / MB).toFixed(2)} MB (budget ${BUDGET.firstBrotli / MB} MB): ` +
            check('first', firstBytes <= BUDGET.firstBrotli) +
            `; the later pack ${(sizes['unlit.late'].br / MB).toFixed(2)} MB comes behind the first picture`);

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const dirs = [];
try {
  // First visits: a fresh profile each, nothing cached.
  const first = [];
  for (let i = 0; i < runs; i++) {
    const dir = mkdtempSync(join(tmpdir(), 'unlit-bench-'));
    dirs.push(dir);
    const b = await launch(dir);
    const p = await openPage(b, url);
    first.push(p.firstFrame);
    await b.close();
  }
  // Later visits: the service worker serves everything.
  const b = await launch(dirs[0]);
  const later = [];
  for (let i = 0; i < runs; i++) {
    const p = await openPage(b, url);
    later.push(p.firstFrame);
    if (i < runs - 1) await p.close();
  }
  const fmt = (v) => `median ${median(v).toFixed(0)} ms, min ${Math.min(...v).toFixed(0)}, max ${Math.max(...v).toFixed(0)}`;
  console.log(`first picture after navigation, first visit (${runs} runs): ${fmt(first)}: ` +
              check('first', median(first) <= BUDGET.firstPictureMs));
  console.log(`first picture after navigation, later visit (${runs} runs): ${fmt(later)}`);

  // Frames while the tutorial's board opens and its tips run: intervals between the
  // browser's frames, each of which is one step of the game.
  const pages = await b.pages();
  const page = pages[pages.length - 1];
  await page.reload();
  await page.waitForFunction('window.unlitFirstFrame');
  await sleep(200);
  const f = await page.evaluate(() => new Promise((ok) => {
    const gaps = [];
    let last = performance.now();
    const t0 = last;
    function frame(t) {
      gaps.push(t - last);
      last = t;
      if (t - t0 < 3000) requestAnimationFrame(frame);
      else ok(gaps);
    }
    requestAnimationFrame(frame);
  }));
  const fps = 1000 / (f.reduce((a, v) => a + v, 0) / f.length);
  const sorted = [...f].sort((a, b2) => a - b2);
  const p99 = sorted[Math.floor(sorted.length * 0.99)];
  const slow = f.filter((g) => g > 1000 / 60 * 1.5).length;
  console.log(`frames over 3 s: ${f.length}, ${fps.toFixed(1)} per second, 99th percentile gap ${p99.toFixed(1)} ms, ` +
              `${slow} gaps over 1.5 display frames: ` + check('frames', fps >= 57));
  await b.close();
} finally {
  server.close();
  for (const d of dirs) rmSync(d, { recursive: true, force: true });
}
if (missed) {
  console.log(`${missed} budget(s) missed`);
  process.exit(1);
}

// The first picture of a first visit as a phone sees it (390 x 844 at pixel ratio 3), every
// request through one shaped link (Chromium's network emulation: 4 Mbit/s down, 100 ms),
// from a server that compresses as common static hosts do (web/serve.mjs: brotli and gzip
// copies, validators), beside two floors: a page of one <img> of the game's first screen, and a
// minimal SDL2 page built with the same emcc and libraries that draws that picture
// (web/floor). Then the same with the CPU slowed 4x and no network shaping, first and
// returning visits. Each figure --runs times (default 3): min / median / max; and the bytes
// each first visit took over the wire.
//   UNLIT_WEB_PREFIX=<libraries> node web/bench-load.mjs --site build-web/site [--runs 3]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, sleep } from './phone.mjs';
import { serve } from './serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const opt = (name, def) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : def);
const site = opt('--site', 'build-web/site');
const runs = Number(opt('--runs', 3));
const SHAPE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LINK = { offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 };

const dirs = [];
const temp = (p) => {
  const d = mkdtempSync(join(tmpdir(), p));
  dirs.push(d);
  return d;
};
const stats = (v, unit = 'ms', digits = 0) => {
  const s = [...v].sort((a, b) => a - b);
  return `min ${s[0].toFixed(digits)} ${unit}, median ${s[Math.floor(s.length / 2)].toFixed(digits)} ${unit}, ` +
         `max ${s[s.length - 1].toFixed(digits)} ${unit}`;
};

// Opens `url` in `browser` as the phone, shaped as asked; resolves to the time from
// navigation to the picture `marker` names and the bytes taken over the wire.
async function visit(browser, url, marker, { link = null, cpu = 1 } = {}) {
  const page = await browser.newPage();
  await page.emulate({ viewport: SHAPE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  if (link) await cdp.send('Network.emulateNetworkConditions', link);
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
  await page.waitForFunction(marker, { timeout: 120000, polling: 50 });
  const ms = await page.evaluate(marker);
  await sleep(300);
  return { page, ms, bytes };
}

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const floorDir = temp('unlit-floor-');
const floorServer = await serve({ root: floorDir, host: '127.0.0.1', port: 0 });
const game = `http://127.0.0.1:${server.address().port}/`;
const floor = `http://127.0.0.1:${floorServer.address().port}/`;
try {
  // The picture of both floors: the game's own first screen at this shape.
  {
    const b = await launch(temp('unlit-load-'));
    const { page } = await visit(b, game, 'window.unlitFirstFrame');
    await sleep(2500);
    await page.screenshot({ path: join(floorDir, 'picture.png') });
    await b.close();
  }
  writeFileSync(join(floorDir, 'img.html'), '<!doctype html><html><head><meta name="viewport" content="width=device-width">' +
    '<style>body{margin:0;background:#000}img{width:100vw;height:100vh;display:block}</style></head><body>' +
    '<img src="picture.png" onload="window.floorFirstFrame = performance.now()"></body></html>');
  const prefix = process.env.UNLIT_WEB_PREFIX;
  if (!prefix) throw new Error('UNLIT_WEB_PREFIX names the libraries (scripts/web bench-load sets it)');
  copyFileSync(join(HERE, 'floor', 'floor.html'), join(floorDir, 'index.html'));
  execFileSync('emcc', [join(HERE, 'floor', 'floor.c'), '-O2', `-I${prefix}/include`, `-L${prefix}/lib`,
    '-lSDL2_image', '-lSDL2', '-sMAX_WEBGL_VERSION=2', '-sALLOW_MEMORY_GROWTH=1', '-sENVIRONMENT=web',
    `-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${join(HERE, 'library_funcs.json')}`,
    '--preload-file', `${join(floorDir, 'picture.png')}@/picture.png`, '-o', join(floorDir, 'floor.js')],
  { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  for (const name of ['floor.js', 'floor.wasm', 'index.html']) {
    const body = readFileSync(join(floorDir, name));
    writeFileSync(join(floorDir, `${name}.gz`), gzipSync(body, { level: 9 }));
    writeFileSync(join(floorDir, `${name}.br`), brotliCompressSync(body, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 } }));
  }

  const pages = [
    ['<img> floor', `${floor}img.html`, 'window.floorFirstFrame'],
    ['SDL2 floor', floor, 'window.floorFirstFrame'],
    ['the game', game, 'window.unlitFirstFrame'],
  ];
  const shaped = {}, bytes = {}, slowFirst = {}, slowLater = {};
  for (let run = 0; run < runs; run++) {
    for (const [name, url, marker] of pages) {
      const b = await launch(temp('unlit-load-'));
      const v = await visit(b, url, marker, { link: LINK });
      (shaped[name] = shaped[name] || []).push(v.ms);
      (bytes[name] = bytes[name] || []).push(v.bytes / 1e6);
      await b.close();
      const c = await launch(temp('unlit-load-'));
      const first = await visit(c, url, marker, { cpu: 4 });
      (slowFirst[name] = slowFirst[name] || []).push(first.ms);
      await sleep(1500);  // the offline copy made
      await first.page.close();
      const later = await visit(c, url, marker, { cpu: 4 });
      (slowLater[name] = slowLater[name] || []).push(later.ms);
      await c.close();
      console.log(`run ${run + 1} ${name}: shaped first visit ${v.ms.toFixed(0)} ms, ${(v.bytes / 1e6).toFixed(2)} MB; ` +
                  `CPU 4x first ${first.ms.toFixed(0)} ms, returning ${later.ms.toFixed(0)} ms`);
    }
  }
  console.log(`first picture from navigation, ${runs} runs, 390 x 844 at 3:`);
  for (const [name] of pages) {
    console.log(`  ${name.padEnd(12)} 4 Mbit/s 100 ms first visit: ${stats(shaped[name])}; bytes ${stats(bytes[name], 'MB', 2)}`);
    console.log(`  ${''.padEnd(12)} CPU 4x, localhost: first visit ${stats(slowFirst[name])}; returning ${stats(slowLater[name])}`);
  }
  const med = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
  console.log(`the game against the SDL2 floor (shaped, median): ${(med(shaped['the game']) / med(shaped['SDL2 floor'])).toFixed(2)}x ` +
              '(goal: within 3 s and at most 1.5x)');
} finally {
  server.close();
  floorServer.close();
  for (const d of dirs) rmSync(d, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}

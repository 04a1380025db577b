// The game's later pack in headless Chromium: it is asked for only after the first picture,
// its files land in the game's folder, the music silent until then starts when it comes, and
// a file of it wanted before it came is fetched there and then. The pack is held back by a
// proxy in front of the site's server until the test lets it through.
//   node web/e2e-load.mjs --site build-web/site
import http from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, launch, openPage, sleep, steps, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';
const run = steps();
const step = run.step;


const argv = process.argv.slice(2);
const site = argv.includes('--site') ? argv[argv.indexOf('--site') + 1] : 'build-web/site';
const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const upstream = server.address().port;

// Requests of the later pack, in order; the first waits while `holding`.
let holding = false;
let held = [];
const lateAsks = [];
const proxy = http.createServer((req, res) => {
  const forward = () => {
    const up = http.request({ host: '127.0.0.1', port: upstream, path: req.url, method: req.method,
                              headers: req.headers }, (r) => {
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
    });
    up.on('error', () => res.destroy());
    req.pipe(up);
  };
  if (/\.late$/.test(req.url)) {
    lateAsks.push(Date.now());
    if (holding && lateAsks.length === 1) {
      held.push(forward);
      return;
    }
  }
  forward();
});
await new Promise((ok) => proxy.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${proxy.address().port}/`;

const dirs = [];
async function fresh() {
  const d = mkdtempSync(join(tmpdir(), 'unlit-e2e-load-'));
  dirs.push(d);
  return launch(d);
}
const exists = (page, path) => page.evaluate((p) => Module.unlitHasFile(p), path);
// A picture of the start the first screen does not draw: the first pack holds its header.
const HEADER_ONLY = 'assets/ui/hand.png';
const bytesOf = (page, path) => page.evaluate((p) => FS.stat('/unlit/' + p).size, path);

try {
  await step('the later pack comes after the first picture, and the music starts when it is in', async () => {
    holding = true;
    held = [];
    lateAsks.length = 0;
    const b = await fresh();
    const p = await openPage(b, url, { before: (pg) => pg.evaluateOnNewDocument(() => {
      const real = window.fetch;
      window.fetch = (what, ...rest) => {
        if (/\.late$/.test(String(what))) window.lateAsked = performance.now();
        return real(what, ...rest);
      };
    }) });
    await sleep(1500);
    expect(!(await exists(p, 'assets/t2/2.png')) && !(await exists(p, 'assets/T/ks6.png')) &&
           await exists(p, 'assets/t1/2.png'), 'the first pack holds the first picture set and no other');
    expect(await bytesOf(p, HEADER_ONLY) === 33, `${HEADER_ONLY} is not its header alone in the first pack`);
    expect(!(await exists(p, 'assets/audio/Click.wav')), 'the first pack holds the sounds');
    expect(lateAsks.length === 1, `the later pack was asked for ${lateAsks.length} times`);
    expect(await p.evaluate(() => Module.unlitLateState()) === 'waiting', 'the pack is in while held back');
    const first = await p.evaluate(() => window.unlitFirstFrame);
    const asked = await p.evaluate(() => window.lateAsked);
    expect(asked >= first, `asked at ${asked} ms, before the first picture at ${first} ms`);
    held.forEach((go) => go());
    await waitFor(p, () => p.evaluate(() => Module.unlitLateState() === 'in'), 'the pack in');
    expect(await p.evaluate(() => Module.unlitLateMusic) === 1, 'the music was not asked for again');
    for (const f of ['assets/T/ks4.png', 'assets/T/ks6.png', 'assets/t2/2.png', 'assets/t12/6.png', 'assets/audio/BGMusic.wav',
                     'assets/audio/GameOver.wav', 'assets/audio/Click.wav']) {
      expect(await exists(p, f), `${f} is not there`);
    }
    expect(await bytesOf(p, HEADER_ONLY) > 33, `${HEADER_ONLY} is still its header alone`);
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
    // Returning, served by the offline copy: the game starts once the titles are in.
    await waitFor(p, () => p.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), 'the offline copy');
    await p.close();
    holding = true;
    held = [];
    lateAsks.length = 0;
    const again = await openPage(b, url);
    expect(await again.evaluate(() => !!navigator.serviceWorker.controller), 'the page is not served by the offline copy');
    expect(await exists(again, 'assets/T/ks6.png'), 'the title is not there at the first picture');
    expect(await bytesOf(again, HEADER_ONLY) > 33, `${HEADER_ONLY} is its header alone at the first picture`);
    await waitFor(again, () => again.evaluate(() => Module.unlitLateState() === 'in'), 'the pack in');
    expect(held.length === 0, 'the later pack was asked of the server');
    expect(again.errors.length === 0, `console errors: ${again.errors.join(' | ')}`);
    await b.close();
  });

  // A first visit whose later pack the server holds back, once the page has asked for it.
  async function openHeldBack() {
    holding = true;
    held = [];
    lateAsks.length = 0;
    const b = await fresh();
    const p = await openPage(b, url);
    await waitFor(p, async () => lateAsks.length === 1, 'the page to ask for the pack');
    return { b, p };
  }

  await step('a file of the later pack wanted before it came is fetched there and then', async () => {
    const { b, p } = await openHeldBack();
    expect(await p.evaluate(() => Module.unlitLateState()) === 'waiting', 'the pack is in while held back');
    expect(await p.evaluate(() => Module.unlitBringLate()) === true, 'the pack was not brought');
    expect(lateAsks.length === 2, `the later pack was asked for ${lateAsks.length} times`);
    held.forEach((go) => go());  // the held download ends; the files are not written twice
    await sleep(1000);
    expect(await p.evaluate(() => Module.unlitLateState()) === 'in', 'the pack is not in');
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
    await b.close();
  });

  await step('a picture of the start drawn before the later pack came is fetched when it is drawn', async () => {
    const { b, p } = await openHeldBack();
    expect(await bytesOf(p, HEADER_ONLY) === 33, `${HEADER_ONLY} is not its header alone`);
    // The tutorial's hand shows after a few seconds of waiting.
    await waitFor(p, async () => await bytesOf(p, HEADER_ONLY) > 33, 'the hand brought as it is drawn');
    expect(lateAsks.length === 2, `the later pack was asked for ${lateAsks.length} times`);
    held.forEach((go) => go());
    expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
    await b.close();
  });
} finally {
  holding = false;
  held.forEach((go) => go());
  proxy.close();
  server.close();
  for (const d of dirs) rmSync(d, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
console.log(run.failed ? `${run.failed} failed` : 'all ok');
process.exit(run.failed ? 1 : 0);

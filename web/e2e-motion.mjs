// The system's "reduce motion" setting, as the browser tells the page: the tutorial's hand
// rests where it points instead of tapping the air, and the page follows the setting live.
// Headless Chromium as a phone, as web/e2e.mjs.
//   node web/e2e-motion.mjs --site build-web/site
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, inspect, launch, locate, openPage, sleep, tap, waitFor } from './phone.mjs';
import { serve } from './serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const site = resolve(args.site || join(HERE, '..', 'build-web', 'site'));

// Where the hand's picture stands at a few moments of its 0.9 s round.
async function handPlaces(page) {
  const seen = new Set();
  for (let k = 0; k < 8; k++) {
    const hand = await locate(page, 'Canvas/IntroPanel/Hand/Picture');
    if (hand) seen.add(`${Math.round(hand.x)},${Math.round(hand.y)}`);
    await sleep(130);
  }
  return seen;
}

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const dir = mkdtempSync(join(tmpdir(), 'unlit-motion-'));
const b = await launch(dir);
let failed = false;
try {
  const p = await openPage(b, url, { before: (pg) => pg.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]) });
  const area = await waitFor(p, () => locate(p, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
  await sleep(1200);
  await tap(p, { x: area.x, y: area.y - 820 });  // the tip that shows the hand
  await waitFor(p, () => locate(p, 'Canvas/IntroPanel/Hand/Picture'), 'the hand');
  await sleep(300);
  const still = await handPlaces(p);
  console.log(`     reduced motion: the hand stands at ${[...still].join(' ')}`);
  expect(still.size === 1, `with reduced motion the hand moves: ${[...still].join(' ')}`);
  expect(await p.evaluate(() => Module.unlitReducedMotion) === true, 'the page did not hear the setting');
  await p.screenshot({ path: join(dir, 'reduced.png') });
  await p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
  await sleep(300);
  const moving = await handPlaces(p);
  console.log(`     no preference: the hand stands at ${[...moving].join(' ')}`);
  expect(moving.size > 1, 'once the setting is off, the hand still rests');
  expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
  console.log('ok   with reduced motion the tutorial hand rests, and moves again once the setting is off');
} catch (e) {
  failed = true;
  console.log(`FAIL reduced motion: ${e.stack || e.message}`);
} finally {
  await b.close().catch(() => {});
  server.close();
  try { rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch { /* left in /tmp */ }
}
if (failed) process.exit(1);

// Browser figures: the download (wasm raw and gzipped, script, packed data), the time from
// navigation to the first frame, and frames per second on the menu and in a battle, in headless
// Chromium as a phone of device pixel ratio 3 (software WebGL: SwiftShader), with the stored
// RenderQuality at Auto and at High (full density) alternated, twice each, medians printed with
// the drawing buffer's size; frames are not capped at the display's rate. A benchmark, not a test: it prints figures.
//
// Run: node tests/web/bench.mjs  (after the web build)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { centreInCss, kWait, openPhone, serve, waitForFrames, waitForWidget, webDir } from './harness.mjs';

const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
for (const name of ['starhaul.wasm', 'starhaul.js', 'starhaul.data']) {
  const bytes = fs.readFileSync(path.join(webDir, name));
  console.log(`${name}: ${mb(bytes.length)} raw, ${mb(zlib.gzipSync(bytes, { level: 9 }).length)} gzipped`);
}

async function framesPerSecond(page, seconds) {
  const start = await page.evaluate(() => [Module.starhaulFrames, performance.now()]);
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => [Module.starhaulFrames, performance.now()]);
  return (end[0] - start[0]) * 1000 / (end[1] - start[1]);
}
const buffer = (page) => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quality = { auto: 0, high: 2 };

const server = await serve(webDir);
// Frames are not held to the display's 60 Hz, so a page that could draw faster shows it: a capped
// Auto would read 60 whatever High does, and the two could not be compared.
const browser = await openPhone(3, ['--disable-frame-rate-limit', '--disable-gpu-vsync']);
const url = `http://127.0.0.1:${server.address().port}/starhaul.html`;
try {
  const { page } = browser;
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    await page.goto(url, { timeout: kWait });
    await waitForFrames(page, 1);
    loads.push(await page.evaluate(() => Module.starhaulFirstFrameMs));
  }
  console.log(`navigation to first frame: ${loads.map((ms) => ms.toFixed(0)).join(', ')} ms (3 loads)`);

  // One round: the quality stored, the page reloaded, the menu and the battle timed once the
  // dynamic scale has had time to settle.
  const runs = { menu: { auto: [], high: [] }, battle: { auto: [], high: [] } };
  const buffers = { menu: {}, battle: {} };
  for (const name of ['auto', 'high', 'auto', 'high']) {
    await waitForFrames(page, 1);
    const syncs = await page.evaluate(() => Module.starhaulSyncs || 0);
    await page.evaluate((q) => Module.ccall('starhaul_save_setting', 'number', ['string', 'number'], ['RenderQuality', q]),
                        quality[name]);
    await page.waitForFunction((n) => (Module.starhaulSyncs || 0) > n, syncs, { timeout: kWait });  // written back
    await page.goto(url, { timeout: kWait });
    await waitForFrames(page, 30);
    await page.waitForTimeout(4000);
    runs.menu[name].push(await framesPerSecond(page, 4));
    buffers.menu[name] = await buffer(page);
    const play = (await centreInCss(page))(await waitForWidget(page, 'button', 'Play'));
    await page.touchscreen.tap(play.x, play.y);
    await waitForWidget(page, 'pad', 'FIRE');
    await page.waitForTimeout(5000);
    runs.battle[name].push(await framesPerSecond(page, 8));
    buffers.battle[name] = await buffer(page);
  }
  for (const [scene, name] of [['menu', 'auto'], ['menu', 'high'], ['battle', 'auto'], ['battle', 'high']]) {
    const [w, h] = buffers[scene][name];
    console.log(`${scene} ${name}: ${median(runs[scene][name]).toFixed(1)} frames/s, buffer ${w} x ${h}`);
  }
} finally {
  await browser.close();
  server.close();
}

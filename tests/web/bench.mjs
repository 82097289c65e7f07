// Browser figures: the download (wasm raw and gzipped, script, packed data), the time from
// navigation to the first frame, and frames per second on the menu and in a battle, in headless
// Chromium as a phone (software WebGL: SwiftShader). A benchmark, not a test: it prints figures.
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
  return ((end[0] - start[0]) * 1000 / (end[1] - start[1])).toFixed(1);
}

const server = await serve(webDir);
const browser = await openPhone();
try {
  const { page } = browser;
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    await page.goto(`http://127.0.0.1:${server.address().port}/starhaul.html`, { timeout: kWait });
    await waitForFrames(page, 1);
    loads.push(await page.evaluate(() => Module.starhaulFirstFrameMs));
  }
  console.log(`navigation to first frame: ${loads.map((ms) => ms.toFixed(0)).join(', ')} ms (3 loads)`);
  await waitForFrames(page, 30);
  console.log(`menu: ${await framesPerSecond(page, 5)} frames/s`);
  const play = (await centreInCss(page))(await waitForWidget(page, 'button', 'Play'));
  await page.touchscreen.tap(play.x, play.y);
  await waitForWidget(page, 'pad', 'FIRE');
  await page.waitForTimeout(2000);
  console.log(`battle: ${await framesPerSecond(page, 10)} frames/s`);
} finally {
  await browser.close();
  server.close();
}

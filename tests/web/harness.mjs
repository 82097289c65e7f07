// What the browser test and the browser benchmark share: the build folder served on 127.0.0.1
// by a server of our own, and Debian's Chromium as a phone (844 x 390 CSS pixels, device pixel
// ratio 2, touch) with a new empty profile, refusing every request to any other host.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = path.resolve(process.env.STARHAUL_WEB_DIR || path.join(here, '../../build/web'));
export const phone = { width: 844, height: 390 };
export const kWait = 60_000;  // the longest any one wait may take (software WebGL on a loaded machine)

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Static files of the build folder, and nothing outside it.
export function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A phone-sized page in a fresh Chromium; close() ends both and removes the profile. extraArgs
// go to Chromium as they are (the benchmark lifts the display's frame-rate cap with them).
export async function openPhone(pixelRatio = 2, extraArgs = []) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'starhaul-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid() !== 0,  // Chromium's sandbox cannot start as root
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', ...extraArgs],
    viewport: phone, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true, timeout: kWait,
  });
  await context.route('**/*', (route) =>
    new URL(route.request().url()).hostname === '127.0.0.1' ? route.continue() : route.abort());
  const page = context.pages()[0] || await context.newPage();
  return {
    context, page,
    close: async () => {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// The widgets on the game's screen (kind, text, rectangle in drawable pixels, value), each with
// the drawing buffer's pixels per CSS pixel read in the same turn: the render scale may change
// between frames, so a rectangle is only read with the ratio of its own frame.
export async function widgets(page) {
  return page.evaluate(() => {
    const ratio = Module.canvas.width / Module.canvas.clientWidth;
    return JSON.parse(Module.UTF8ToString(Module._starhaul_widgets())).map((w) => ({ ...w, ratio }));
  });
}

// Drawable pixels, as the game reports its widgets, to the page's CSS pixels: a widget's centre.
export async function centreInCss(page) {
  return (w) => ({ x: (w.x + w.w / 2) / w.ratio, y: (w.y + w.h / 2) / w.ratio });
}

export async function waitForWidget(page, kind, text) {
  await page.waitForFunction(([k, t]) => {
    const list = JSON.parse(Module.UTF8ToString(Module._starhaul_widgets()));
    return list.some((w) => w.kind === k && w.text === t);
  }, [kind, text], { timeout: kWait });
  return (await widgets(page)).find((w) => w.kind === kind && w.text === text);
}

export async function waitForFrames(page, count) {
  await page.waitForFunction((n) => window.Module && Module.starhaulFrames >= n, count, { timeout: kWait });
}

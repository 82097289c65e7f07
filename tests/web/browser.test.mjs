// The browser build played in Debian's Chromium, as on a phone: 844 x 390 CSS pixels at device
// pixel ratio 2, with touch, and at the end held upright (390 x 844). The page is served from build/web on 127.0.0.1 by a server of the
// test's own, every request to any other host is refused, and every wait is bounded.
//
// Run: node --test tests/web/  (after the web build; STARHAUL_WEB_DIR names another build folder).
// Screenshots of the menu and the battle, landscape and upright, are left in build/web/browser-test/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { centreInCss, kWait, openPhone, phone, serve, waitForFrames as framesOf, waitForWidget as widgetOf,
         webDir, widgets as widgetsOf } from './harness.mjs';
import { decodePng, sampledColours } from './png.mjs';

const shotsDir = path.join(webDir, 'browser-test');
let server, browser, context, page, url;
const pageErrors = [];
const widgets = () => widgetsOf(page);
const toCss = () => centreInCss(page);
const waitForWidget = (kind, text) => widgetOf(page, kind, text);
const waitForFrames = (count) => framesOf(page, count);

async function screenshot(name) {
  const png = await page.screenshot({ path: path.join(shotsDir, name) });
  return sampledColours(decodePng(png));
}

function labelStarting(list, prefix) {
  const label = list.find((w) => w.kind === 'label' && w.text.startsWith(prefix));
  assert.ok(label, `a label "${prefix}..." on screen`);
  return label.text;
}

async function loadPage() {
  await page.goto(url, { timeout: kWait });
  await waitForFrames(20);
}

describe('the game in a phone browser', { timeout: 5 * kWait }, () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(webDir, 'starhaul.html')), `no web build in ${webDir}`);
    fs.mkdirSync(shotsDir, { recursive: true });
    server = await serve(webDir);
    url = `http://127.0.0.1:${server.address().port}/starhaul.html`;
    browser = await openPhone();
    ({ context, page } = browser);
    page.on('pageerror', (error) => pageErrors.push(error.message));
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  // On a phone a finger's target is at least 9 mm on both sides (a CSS pixel is 1/160 inch there),
  // and no keyboard hint shows, though the browser reports a mouse.
  async function expectPhoneScreen(where) {
    const nineMm = (ratio) => (9 / 25.4) * 160 * ratio - 0.5;
    const list = await widgets();
    for (const w of list.filter((t) => t.kind === 'button' || t.kind === 'pad' || t.kind === 'toggle'))
      assert.ok(w.w >= nineMm(w.ratio) && w.h >= nineMm(w.ratio), `${where}: "${w.text}" is ${w.w} x ${w.h}, under 9 mm`);
    assert.ok(!list.some((w) => w.kind === 'label' && /throttle up|Keyboard/.test(w.text)), `${where}: a keyboard hint`);
  }

  test('the menu is drawn and a tap on Play starts the battle', async () => {
    await loadPage();
    const play = await waitForWidget('button', 'Play');
    assert.ok(await screenshot('menu.png') > 8, 'the menu is drawn, not a blank canvas');
    await expectPhoneScreen('the menu');
    assert.ok(!(await widgets()).some((w) => w.kind === 'button' && w.text === 'Exit'), 'a page has no Exit: the browser closes it');

    const at = (await toCss())(play);
    await page.touchscreen.tap(at.x, at.y);
    await waitForWidget('pad', 'FIRE');
    await waitForFrames((await page.evaluate(() => Module.starhaulFrames)) + 30);
    assert.ok(await screenshot('battle.png') > 16, 'the battle is drawn, not a blank canvas');
    await expectPhoneScreen('the battle');
    assert.deepEqual(pageErrors, []);
  });

  test('one finger holds FIRE while another steers, and "+" raises the throttle', async () => {
    const css = await toCss();
    const list = await widgets();
    const fire = css(list.find((w) => w.kind === 'pad' && w.text === 'FIRE'));
    const plus = css(list.find((w) => w.kind === 'pad' && w.text === '+'));
    const throttleOf = (all) => all.filter((w) => w.kind === 'slider').reduce((a, b) => (b.x > a.x ? b : a));  // the right-most bar
    const throttleBefore = throttleOf(list);
    const ammoBefore = labelStarting(list, 'Blaster:');
    const positionBefore = labelStarting(list, 'Position:');
    const across = (position) => position.split(' ')[1];  // "Position: X -- Z": X changes only by turning

    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
    const steer = { x: phone.width * 0.2, y: phone.height * 0.3, id: 1 };
    await touch('touchStart', [{ ...fire, id: 0 }]);
    await touch('touchStart', [{ ...fire, id: 0 }, steer]);
    for (let i = 0; i < 30; ++i) {  // the steering finger wanders while FIRE stays held
      await touch('touchMove', [{ ...fire, id: 0 }, { ...steer, x: steer.x + i * 2 }]);
      await page.waitForTimeout(30);
    }
    await touch('touchEnd', []);
    let after = await widgets();
    assert.notEqual(labelStarting(after, 'Blaster:'), ammoBefore, 'shots were fired');
    assert.notEqual(across(labelStarting(after, 'Position:')), across(positionBefore), 'the steering finger turned the ship');

    await touch('touchStart', [{ ...plus, id: 2 }]);
    await page.waitForTimeout(600);
    await touch('touchEnd', []);
    after = await widgets();
    const throttleAfter = throttleOf(after);
    assert.ok(throttleAfter.value > throttleBefore.value, `throttle ${throttleBefore.value} -> ${throttleAfter.value}`);
    assert.deepEqual(pageErrors, []);
  });

  // The battle paused, the page hidden (the game then writes its journal's last steps) and
  // reloaded: the menu offers the match, which comes back paused with the same score, position,
  // ammunition and throttle; leaving it through Exit to Menu ends it.
  test('a saved setting and the match survive a reload of the page', async () => {
    const tap = async (w) => {
      const at = (await toCss())(w);
      await page.touchscreen.tap(at.x, at.y);
    };
    await tap((await widgets()).find((w) => w.kind === 'button' && w.text === 'PAUSE'));
    await waitForWidget('button', 'Exit to Menu');
    const battle = (list) => list.filter((w) => w.kind === 'label' || w.kind === 'slider').map((w) => `${w.text} ${w.value}`);
    const paused = battle(await widgets());
    assert.ok(paused.some((t) => t.startsWith('Position:')), 'the HUD shows the position');

    const syncs = await page.evaluate(() => Module.starhaulSyncs || 0);
    const saved = await page.evaluate(() => Module.ccall('starhaul_save_setting', 'number', ['string', 'number'], ['ReloadCheck', 4321]));
    assert.equal(saved, 1);
    await page.evaluate(() => Module._starhaul_going_away());  // as when the page is hidden
    // Both writes back, the setting's and the journal's, have finished (a request while one runs
    // is one more run).
    await page.waitForFunction((n) => (Module.starhaulSyncs || 0) >= n + 2, syncs, { timeout: kWait });
    await loadPage();
    const kept = await page.evaluate(() => Module.ccall('starhaul_setting', 'number', ['string', 'number'], ['ReloadCheck', -1]));
    assert.equal(kept, 4321);

    const offer = (await widgets()).find((w) => w.kind === 'button' && w.text.startsWith('Resume match ('));
    assert.ok(offer, 'the menu offers the saved match');
    const started = Date.now();
    await tap(offer);
    await waitForWidget('button', 'Exit to Menu');
    console.log(`resumed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    assert.deepEqual(battle(await widgets()), paused);

    await tap(await waitForWidget('button', 'Exit to Menu'));
    await tap(await waitForWidget('button', 'Leave'));
    await waitForWidget('button', 'Play');
    assert.ok(!(await widgets()).some((w) => w.text.startsWith('Resume match')), 'a match left is not offered again');
    assert.deepEqual(pageErrors, []);
  });

  // Installable and offline: the manifest and its icons, the worker registered, and with the
  // network cut off a reload still reaches the battle from the worker's cache.
  test('the page installs and plays offline', async () => {
    const found = await page.evaluate(async () => {
      const get = async (selector) => {
        const response = await fetch(document.querySelector(selector).href);
        return { ok: response.ok, type: response.headers.get('Content-Type'), bytes: new Uint8Array(await response.arrayBuffer()) };
      };
      const manifest = await fetch(document.querySelector('link[rel="manifest"]').href).then((r) => r.json());
      const side = (bytes) => [16, 20].map((at) => new DataView(bytes.buffer).getUint32(at));  // a PNG's IHDR
      const icons = [];
      for (const icon of manifest.icons) {
        const response = await fetch(new URL(icon.src, document.baseURI));
        icons.push({ sizes: icon.sizes, ok: response.ok, side: side(new Uint8Array(await response.arrayBuffer())) });
      }
      const favicon = await get('link[rel="icon"]');
      const registration = await navigator.serviceWorker.ready;
      return { manifest, icons, favicon: favicon.ok && favicon.type === 'image/png',
               worker: registration.active && registration.active.scriptURL };
    });
    assert.equal(found.manifest.name, 'Starhaul');
    assert.equal(found.manifest.display, 'fullscreen');
    assert.equal(found.manifest.orientation, 'landscape');
    assert.match(found.manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.deepEqual(found.icons.map((i) => [i.sizes, i.ok, i.side.join('x')]),
                     [['192x192', true, '192x192'], ['512x512', true, '512x512']]);
    assert.ok(found.favicon, 'a favicon');
    assert.match(found.worker, /service-worker\.js$/);

    await context.setOffline(true);
    try {
      await loadPage();
      const play = await waitForWidget('button', 'Play');
      const at = (await toCss())(play);
      await page.touchscreen.tap(at.x, at.y);
      await waitForWidget('pad', 'FIRE');
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'served by the worker');
    } finally {
      await context.setOffline(false);
    }
    assert.deepEqual(pageErrors, []);
  });

  // A standard gamepad through the browser's Gamepad API (a scripted navigator.getGamepads
  // stand-in, its state moved on with its timestamp) reaches the game as on the desktop: A
  // presses the menu's focused Play, Start pauses the battle.
  test('a standard gamepad starts the battle and pauses it', async () => {
    await context.addInitScript(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = { id: 'Scripted Standard Gamepad', index: 0, connected: true, mapping: 'standard',
                    timestamp: 1, axes: [0, 0, 0, 0], buttons };
      window.starhaulPad = (button, down) => {
        buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
        pad.timestamp += 1;
      };
      navigator.getGamepads = () => [pad];
    });
    await loadPage();
    await waitForWidget('button', 'Play');
    const tapPad = async (button) => {
      await page.evaluate((b) => window.starhaulPad(b, true), button);
      await waitForFrames((await page.evaluate(() => Module.starhaulFrames)) + 5);
      await page.evaluate((b) => window.starhaulPad(b, false), button);
      await waitForFrames((await page.evaluate(() => Module.starhaulFrames)) + 5);
    };
    await tapPad(0);  // A
    await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._starhaul_widgets()))
      .some((w) => w.kind === 'label' && w.text.startsWith('Blaster:')), null, { timeout: kWait });
    await waitForFrames((await page.evaluate(() => Module.starhaulFrames)) + 30);
    await tapPad(9);  // Start
    await waitForWidget('label', 'Resume');
    assert.deepEqual(pageErrors, []);
    // Back on the menu, as the next test expects, by leaving the match (a reload would keep it).
    for (const text of ['Exit to Menu', 'Leave']) {
      const at = (await toCss())(await waitForWidget('button', text));
      await page.touchscreen.tap(at.x, at.y);
    }
    await waitForWidget('button', 'Play');
  });

  // Held upright the page shows the game landscape, turned a quarter turn clockwise (its top along
  // the page's right edge), so every target keeps its 9 mm; the page follows the turn as it comes.
  test('held upright, the game is shown turned and a tap on Play starts the battle', async () => {
    const upright = { width: phone.height, height: phone.width };
    await page.setViewportSize(upright);
    await page.waitForFunction(() => Module.canvas.width > Module.canvas.height &&
                                     getComputedStyle(Module.canvas).transform !== 'none', null, { timeout: kWait });
    await waitForFrames((await page.evaluate(() => Module.starhaulFrames)) + 10);
    const play = await waitForWidget('button', 'Play');
    assert.ok(await screenshot('upright-menu.png') > 8, 'the turned menu is drawn, not a blank canvas');
    await expectPhoneScreen('the upright menu');

    // A point (x, y) of the frame shows at (page width - y, x) on the upright page.
    const centre = (await toCss())(play);
    await page.touchscreen.tap(upright.width - centre.y, centre.x);
    await waitForWidget('pad', 'FIRE');
    await waitForFrames((await page.evaluate(() => Module.starhaulFrames)) + 30);
    assert.ok(await screenshot('upright-battle.png') > 16, 'the turned battle is drawn, not a blank canvas');
    await expectPhoneScreen('the upright battle');
    assert.deepEqual(pageErrors, []);
  });
});

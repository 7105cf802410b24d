// Browser test of the web build: Debian's Chromium, driven by playwright-core, loads the page
// as a phone (390×844 CSS px at 3× pixel ratio, touch) from our own static server on a free
// loopback port, and checks that the program starts, draws with WebGL 2 at the default
// preset's 2 pixels per CSS pixel,
// takes a tap on PLAY and a touch drag that steers the player, unlocks audio on the tap's end,
// buys an upgrade and opens the shop by touch on a saved game's main panel, closes a pack offer
// by touch, shows the house advert for a rewarded advert and closes it by touch,
// pauses while hidden (sound suspended, play time saved), asks a sideways phone to turn
// upright, hands the page's safe area to the game, survives a lost WebGL context, starts with a remote configuration
// present, absent or malformed, says so when there is no WebGL 2, pays the claim band drawn
// under the needle, retries a failed level in one tap, downloads one gzipped copy of the shell
// (under 1 MB) on a first visit, tells an Android phone's browser apart (its low preset draws
// at 1×), and installs as a web app that plays offline. Prints "N passed, N failed" last.
//   node tests/browser/browser_test.mjs [--web-dir DIR] [--only TEXT]    (default build-web/web)
// Chromium: $CHROMIUM, else chromium on PATH. No browser is ever downloaded.
import { rmSync, existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/serve.mjs';
import { decodePng } from './png.mjs';
import { WAIT_MS, openPhone, probe, debug, siteWith, waitUntil, waitForFrames, fingerOn, tapControl, drawingRatio }
  from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const argv = process.argv.slice(2);
const webDir = path.resolve(argv[argv.indexOf('--web-dir') + 1] && argv.includes('--web-dir')
  ? argv[argv.indexOf('--web-dir') + 1] : path.join(repo, 'build-web', 'web'));
// The PLAY button on the main panel, in CSS pixels: a thumb's tap low in the middle.
const PLAY_AT = { x: 195, y: 716 };
const LOADING_SECONDS = 5;  // of game time: the loading screen closes after 4.5
// Drawing pixels per CSS pixel on the 3x phone at the default quality (the preset's cap).
const DRAWN = 2;
// On level 2's main panel: the bullet upgrade (leftmost of the five above PLAY) and SHOP
// (right side, above the middle).
const BULLET_UPGRADE_AT = { x: 50, y: 622 };
const SHOP_AT = { x: 347, y: 332 };
// The mega pack's no thanks, low on its card.
const PACK_NO_THANKS_AT = { x: 195, y: 642 };
// On level 2's main panel the wheel's tile (left, above the middle); on the wheel its spin.
const WHEEL_AT = { x: 43, y: 332 };
const SPIN_AT = { x: 195, y: 581 };
// The house advert's close, top right once the countdown is over.
const ADVERT_CLOSE_AT = { x: 354, y: 36 };

// How varied the page's picture is: the share of its most common colour (at 4 bits a channel)
// and how many such colours it holds. A drawn scene is sky, track, numbers and UI; a canvas
// that draws nothing, or only its clear colour, is one flat colour.
async function pictureVariety(page) {
  const { width, height, channels, pixels } = decodePng(await page.screenshot({ type: 'png' }));
  const counts = new Map();
  for (let i = 0; i < width * height; ++i) {
    const key = ((pixels[i * channels] >> 4) << 8) | ((pixels[i * channels + 1] >> 4) << 4) | (pixels[i * channels + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return { topShare: Math.max(...counts.values()) / (width * height), colours: counts.size };
}

function expectDrawn(picture, when) {
  expect(picture.topShare < 0.85 && picture.colours >= 40,
    `${when}: the canvas is nearly one flat colour (${(picture.topShare * 100).toFixed(1)}% one colour, ${picture.colours} colours)`);
}

// The game's event log lines on the browser console, parsed.
function eventsIn(consoleLines) {
  return consoleLines.map((line) => {
    try { return JSON.parse(line.replace(/^[a-z]+: /, '')); } catch (e) { return null; }
  }).filter((e) => e && e.type);
}

const storedInt = (page, key) => probe(page, `Number(String(localStorage.getItem('digitrunner:${key}')).replace(/^i:/, ''))`);

// A saved game at `lastLevel` (LastLevel, so level lastLevel + 1 is next) with `money`, read by
// a fresh start; resolves on its main panel.
async function savedGameAt(page, lastLevel, money) {
  await page.evaluate(([level, coins]) => {
    localStorage.setItem('digitrunner:LastLevel', `i:${level}`);
    localStorage.setItem('digitrunner:Money', `i:${coins}`);
  }, [lastLevel, money]);
  await page.reload();
  return waitUntil(page, 'the main panel after the loading screen',
    (d) => d.gameSeconds > LOADING_SECONDS && d.panels.includes('panelMain'));
}

// The claim dial's bands as the art paints them (x3 red, x2.5 orange, x2 green, x1.5 blue) and
// the needle angles where one band meets the next.
const BAND_COLOURS = [[3, [235, 71, 77]], [2.5, [255, 148, 31]], [2, [56, 199, 92]], [1.5, [51, 140, 245]]];
const BAND_BORDERS = [7, 19.5, 32];

// The multiplier whose colour is nearest the pixel, or null when none is near.
function bandOfColour([r, g, b]) {
  let best = null;
  let bestDistance = 60;
  for (const [multiplier, [br, bg, bb]] of BAND_COLOURS) {
    const distance = Math.hypot(r - br, g - bg, b - bb);
    if (distance < bestDistance) [best, bestDistance] = [multiplier, distance];
  }
  return best;
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const results = [];
// --only TEXT runs the checks whose names contain TEXT (while working on one).
const only = argv.includes('--only') ? argv[argv.indexOf('--only') + 1] : undefined;
async function check(name, body) {
  if (only !== undefined && !name.includes(only)) return;
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.stack || e}`);
  }
}

async function withPhone(remoteConfigText, body, extraArgs = []) {
  const site = siteWith(webDir, remoteConfigText);
  const { server, url } = await startServer({ root: site, port: 0 });
  const phone = await openPhone(url, extraArgs);
  try {
    await body(phone);
    expect(phone.errors.length === 0, `the page reported:\n  ${phone.errors.join('\n  ')}`);
  } catch (e) {
    e.message += `\n--- browser console ---\n  ${phone.consoleLines.slice(-30).join('\n  ')}`;
    throw e;
  } finally {
    await phone.close();
    server.close();
    rmSync(site, { recursive: true, force: true });
  }
}

async function main() {
  expect(existsSync(path.join(webDir, 'digitrunner.js')),
    `no web build in ${webDir} (build it first: see README "Web build")`);
  console.log(`web build: ${webDir} (${readdirSync(webDir).join(', ')})`);

  await check('static server: MIME types, index page, no escape from the folder, gzip and validators', async () => {
    const { server, url } = await startServer({ root: webDir, port: 0 });
    try {
      const expected = { 'digitrunner.wasm': 'application/wasm', 'digitrunner.js': 'text/javascript',
        'digitrunner.data': 'application/octet-stream', '': 'text/html' };
      for (const [file, type] of Object.entries(expected)) {
        const r = await fetch(url + file);
        expect(r.ok, `${file || 'index'}: HTTP ${r.status}`);
        expect((r.headers.get('content-type') || '').startsWith(type), `${file}: ${r.headers.get('content-type')}`);
      }
      for (const escape of ['..%2f..%2fetc%2fpasswd', '%2e%2e/%2e%2e/etc/passwd'])
        expect((await fetch(url + escape)).status >= 400, `${escape} was served`);
      expect((await fetch(url + 'no-such-file')).status === 404, 'a missing file is not a 404');
      // gzip where it shrinks, the same bytes once unpacked, and validators that give a 304.
      const plain = await fetch(url + 'digitrunner.wasm', { headers: { 'Accept-Encoding': 'identity' } });
      const plainBytes = Buffer.from(await plain.arrayBuffer());
      expect(!plain.headers.get('content-encoding'), `identity asked, ${plain.headers.get('content-encoding')} sent`);
      const packed = await fetch(url + 'digitrunner.wasm', { headers: { 'Accept-Encoding': 'gzip, br' } });
      expect(packed.headers.get('content-encoding') === 'gzip', `wasm sent as ${packed.headers.get('content-encoding')}`);
      expect(Buffer.from(await packed.arrayBuffer()).equals(plainBytes), 'the gzipped wasm unpacks to other bytes');
      const etag = packed.headers.get('etag');
      expect(etag && etag !== plain.headers.get('etag'), `one ETag for both forms: ${etag}`);
      expect((packed.headers.get('vary') || '').includes('Accept-Encoding'), 'no Vary: Accept-Encoding');
      const again = await fetch(url + 'digitrunner.wasm', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': etag } });
      expect(again.status === 304, `If-None-Match: ${again.status}`);
      const since = await fetch(url + 'icon-192.png', { headers: { 'If-Modified-Since': plain.headers.get('last-modified') } });
      expect(since.status === 304, `If-Modified-Since: ${since.status}`);
      const png = await fetch(url + 'icon-192.png');
      expect(!png.headers.get('content-encoding'), 'a PNG was gzipped again');
    } finally {
      server.close();
    }
  });

  await check('phone page: starts, draws with WebGL 2 at 3x, takes touch, pauses, survives context loss', () =>
    withPhone(undefined, async ({ page }) => {
      const first = await waitForFrames(page, 11);
      expect(first.frames > 10, 'fewer than 11 frames');
      // Before anything counts as a gesture: audio waits for the first tap, visibly.
      if (first.audioAvailable) expect(first.audioLocked, 'audio was running before any gesture (the lock is not visible)');

      const gl = await probe(page, `(() => {
        const canvas = document.getElementById('canvas');
        const ctx = canvas.getContext('webgl2');
        return {
          webgl2: !!ctx && ctx instanceof WebGL2RenderingContext,
          version: ctx ? ctx.getParameter(ctx.VERSION) : null,
          width: canvas.width, height: canvas.height,
          cssWidth: canvas.getBoundingClientRect().width, cssHeight: canvas.getBoundingClientRect().height,
          dpr: window.devicePixelRatio,
          loadingHidden: getComputedStyle(document.getElementById('loading')).display === 'none',
        };
      })()`);
      expect(gl.webgl2, `the canvas has no WebGL 2 context (${gl.version})`);
      expect(gl.dpr === 3, `devicePixelRatio ${gl.dpr}`);
      // The default quality draws at most 2 pixels per CSS pixel; the browser scales it up.
      expect(gl.width === Math.round(gl.cssWidth * DRAWN) && gl.height === Math.round(gl.cssHeight * DRAWN),
        `canvas backing ${gl.width}x${gl.height} is not CSS ${gl.cssWidth}x${gl.cssHeight} x ${DRAWN}`);
      expect(gl.width === 780 && gl.height === 1688, `canvas ${gl.width}x${gl.height}, expected 780x1688`);
      const screen = (await debug(page)).screen;
      expect(screen[0] === gl.width && screen[1] === gl.height, `the game sees a ${screen} screen`);
      expect(gl.loadingHidden, 'the loading text is still showing');

      // The loading screen covers the main panel (and PLAY) for its first 4.5 s of game time.
      await waitUntil(page, 'the loading screen to close', (d) => d.gameSeconds >= LOADING_SECONDS);
      expectDrawn(await pictureVariety(page), 'the main panel');

      // A tap on PLAY (low in the middle), then a touch drag to the right steers the player's
      // body, all through the browser's own touch pipeline.
      const before = await debug(page);
      expect(before.fingerDowns === 0, 'a finger was down before any touch');
      const { touch, tap } = fingerOn(page);
      await touch('touchStart', PLAY_AT.x, PLAY_AT.y);
      await touch('touchEnd');
      const tapped = await waitUntil(page, 'the tap on play', (d) => d.fingerDowns === 1);
      expect(Math.abs(tapped.lastFinger[0] - PLAY_AT.x * DRAWN) < 2 && Math.abs(tapped.lastFinger[1] - PLAY_AT.y * DRAWN) < 2,
        `finger down at ${tapped.lastFinger} px, expected ${PLAY_AT.x * DRAWN},${PLAY_AT.y * DRAWN} (CSS x ${DRAWN})`);
      await waitForFrames(page, tapped.frames + 30);
      const running = await debug(page);
      await touch('touchStart', 150, 600);
      for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', 150 + i * 10, 600);
        await page.waitForTimeout(16);
      }
      await touch('touchEnd');
      const after = await waitUntil(page, 'the drag to move the player\'s body to the right',
        (d) => d.fingerDowns === 2 && d.playerX > running.playerX + 0.2);
      expect(Math.abs(after.lastFinger[0] - 150 * DRAWN) < 2 && Math.abs(after.lastFinger[1] - 600 * DRAWN) < 2,
        `finger down at ${after.lastFinger} px, expected CSS 150,600 x ${DRAWN}`);
      expectDrawn(await pictureVariety(page), 'mid-level');

      // The tap unlocked the audio (on its touchend: see the phone rule in openPhone).
      if (first.audioAvailable) await waitUntil(page, 'audio to unlock after the tap', (d) => !d.audioLocked);

      // Hidden page: no frames, no sound, the play time saved (a phone may drop a hidden
      // page without a quit); visible again: frames go on.
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      const playedBefore = (await debug(page)).gameSeconds;
      await setHidden(true);
      const hiddenAt = (await debug(page)).frames;
      await page.waitForTimeout(500);
      const hiddenLater = (await debug(page)).frames;
      expect(hiddenLater === hiddenAt, `frames ran while hidden (${hiddenAt} -> ${hiddenLater})`);
      const saved = await page.evaluate(() => ({
        playTime: localStorage.getItem('digitrunner:LifetimePT'),
        audioSuspended: globalThis.digitrunnerAudioSuspended === true,
      }));
      const playTime = Number(String(saved.playTime).replace(/^f:/, ''));
      expect(playTime >= playedBefore - 1, `LifetimePT after hiding: ${saved.playTime} (played ${playedBefore} s)`);
      if (first.audioAvailable) expect(saved.audioSuspended, 'the sound went on while the page was hidden');
      await setHidden(false);
      await waitForFrames(page, hiddenLater + 10);
      await waitUntil(page, 'the sound to come back', (d) => !d.audioSuspended);

      // WebGL context loss and restore: the game rebuilds its GPU objects and draws again.
      await page.evaluate(() => {
        const ext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        ext.loseContext();
        setTimeout(() => ext.restoreContext(), 300);
      });
      await waitUntil(page, 'the WebGL context to come back', (d) => d.graphicsRestores === 1);
      await waitForFrames(page, (await debug(page)).frames + 10);
      expectDrawn(await pictureVariety(page), 'after the context came back');
    }));

  await check('a saved game buys an upgrade and opens the shop by touch', () =>
    withPhone(undefined, async ({ page }) => {
      // Level 2 with money saved, as the game stores it; then a fresh start reads it.
      await savedGameAt(page, 1, 1000);
      const { touch, tap } = fingerOn(page);
      await tap(BULLET_UPGRADE_AT);
      await page.waitForFunction(() => localStorage.getItem('digitrunner:upgrade0_levelbutton') === 'i:2', null,
        { timeout: WAIT_MS });
      const money = await page.evaluate(() => localStorage.getItem('digitrunner:Money'));
      expect(money === 'i:600', `money after the 400 upgrade: ${money}`);
      await tap(SHOP_AT);
      const open = await waitUntil(page, 'the shop to open', (d) => d.panels.includes('shopPanel'));
      expect(!open.panels.includes('panelMain'), `the main panel stayed behind the shop: ${open.panels}`);
      expectDrawn(await pictureVariety(page), 'the shop');
    }));

  await check('a full localStorage still gives the saved game and keeps writing what fits', () =>
    withPhone(undefined, async (phone) => {
      const { page } = phone;
      // A saved game at level 5, then storage filled to the browser's quota with other data.
      const filled = await page.evaluate(() => {
        localStorage.setItem('digitrunner:LastLevel', 'i:4');
        localStorage.setItem('digitrunner:Money', 'i:300');
        let n = 0;
        for (let size = 1 << 20; size >= 16; size >>= 1) {
          const chunk = 'x'.repeat(size);
          try {
            for (;;) localStorage.setItem(`filler-${n++}`, chunk);
          } catch (e) {
            // full at this size: try smaller pieces
          }
        }
        return n;
      });
      expect(filled > 0, 'localStorage could not be filled');
      phone.consoleLines.length = 0;
      await page.reload();
      await waitUntil(page, 'the main panel after the loading screen',
        (d) => d.gameSeconds > LOADING_SECONDS && d.panels.includes('panelMain'));
      const events = phone.consoleLines.map((line) => {
        try { return JSON.parse(line.replace(/^[a-z]+: /, '')); } catch (e) { return null; }
      }).filter((e) => e && e.type);
      const start = events.find((e) => e.type === 'start');
      expect(start && start.store === 'localStorage', `the store fell back: ${JSON.stringify(start)}`);
      expect(events.some((e) => e.type === 'log' && e.code === 'STORE_FULL'), 'no STORE_FULL line');
      expect(!events.some((e) => e.type === 'log' && e.code === 'STORE_FALLBACK_MEMORY'), 'blamed private mode');
      const load = events.find((e) => e.type === 'scene_load');
      expect(load && load.level === 5, `the saved level was not read: ${JSON.stringify(load)}`);
      // What did not fit says why, and stays for the session.
      const failed = events.filter((e) => e.type === 'log' && e.code === 'STORE_WRITE_FAILED');
      expect(failed.every((e) => /localStorage is full/.test(e.message)), `a failed write blamed: ${JSON.stringify(failed[0])}`);
      // With room again, the next start writes what it could not before (the shop's first-start keys).
      await page.evaluate(() => { for (let i = 0; i < 8; ++i) localStorage.removeItem(`filler-${i}`); });
      await page.reload();
      await page.waitForFunction(() => localStorage.getItem('digitrunner:FirstTimeInShop') !== null, null,
        { timeout: WAIT_MS });
      const kept = await page.evaluate(() => [localStorage.getItem('digitrunner:LastLevel'), localStorage.getItem('digitrunner:Money')]);
      expect(kept[0] === 'i:4' && kept[1] === 'i:300', `saved progress changed: ${kept}`);
    }));

  await check('a rewarded advert shows the house advert: it counts down, offers its skip, closes by touch', () =>
    withPhone(undefined, async ({ page }) => {
      await savedGameAt(page, 1, 1000);
      const { touch, tap } = fingerOn(page);
      await tap(WHEEL_AT);
      await waitUntil(page, 'the wheel', (d) => d.panels.includes('rewardSpinObject'));
      await page.waitForTimeout(400);
      await tap(SPIN_AT);  // the spin costs an advert
      const shown = await waitUntil(page, 'the house advert', (d) => d.advert.showing);
      expect(shown.panels.includes('panelHouseAdvert'), `panels while the advert shows: ${shown.panels}`);
      expect(shown.advert.secondsLeft > 3, `the countdown starts at ${shown.advert.secondsLeft} s`);
      expectDrawn(await pictureVariety(page), 'the house advert');
      await waitUntil(page, 'its skip to open', (d) => d.advert.skippable);
      const over = await waitUntil(page, 'the end card', (d) => d.advert.closable);
      expect(over.advert.showing && over.panels.includes('panelHouseAdvert'), 'the advert closed by itself');
      await tap(ADVERT_CLOSE_AT);
      const closed = await waitUntil(page, 'the advert to close', (d) => !d.advert.showing);
      await waitForFrames(page, closed.frames + 5);
      expect(!(await debug(page)).panels.includes('panelHouseAdvert'), 'the house advert stayed up');
    }));

  // The first load of a page holds the offer back under the loading screen; a long offer
  // delay lets it come after, as it does on every later level.
  await check('a pack offer opens over its show room and its no thanks closes it by touch', () =>
    withPhone('{"OfferDelay": "5.5"}', async ({ page }) => {
      const { touch, tap } = fingerOn(page);
      await waitForFrames(page, 5);
      await page.evaluate(() => localStorage.setItem('digitrunner:LastLevel', 'i:4'));
      await page.reload();
      await waitUntil(page, 'the mega pack', (d) => d.panels.includes('startPackPanel'));
      const opened = (await debug(page)).gameSeconds;
      await waitUntil(page, 'its no thanks', (d) => d.gameSeconds >= opened + 2.5);
      expectDrawn(await pictureVariety(page), 'the pack offer');
      await touch('touchStart', PACK_NO_THANKS_AT.x, PACK_NO_THANKS_AT.y);
      await touch('touchEnd');
      await waitUntil(page, 'the pack to close', (d) => !d.panels.includes('startPackPanel'));
    }));

  await check('a phone held sideways is asked to turn upright and the game rests; the safe area reaches the game', () =>
    withPhone(undefined, async ({ page }) => {
      await waitForFrames(page, 11);
      const rotateShown = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
      expect(!(await rotateShown()), 'the rotate prompt shows on an upright phone');
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display !== 'none', null,
        { timeout: WAIT_MS });
      const text = await page.evaluate(() => document.getElementById('rotate').textContent);
      expect(text.includes('Rotate your phone'), `the prompt says: ${text}`);
      await page.waitForTimeout(300);
      const restingAt = (await debug(page)).frames;
      await page.waitForTimeout(500);
      expect((await debug(page)).frames === restingAt, 'frames ran behind the rotate prompt');
      await page.setViewportSize({ width: 390, height: 844 });
      await waitForFrames(page, restingAt + 10);
      expect(!(await rotateShown()), 'the prompt stayed after turning upright');
      // The page's safe area (a notch and a home bar, as a phone's browser reports them).
      await page.evaluate(() => {
        const probe = document.getElementById('safe-area');
        probe.style.paddingTop = '47px';
        probe.style.paddingBottom = '34px';
      });
      const safe = await waitUntil(page, 'the game to see the safe area', (d) => d.safeArea[1] > 0);
      expect(Math.abs(safe.safeArea[1] - 47 * DRAWN) < 1 && Math.abs(safe.safeArea[3] - 34 * DRAWN) < 1,
        `safe area in pixels: ${safe.safeArea} (expected 47 and 34 CSS px at ${DRAWN}x)`);
    }));

  await check('the claim pays the band drawn under the needle', () =>
    withPhone(undefined, async ({ page }) => {
      await savedGameAt(page, 1, 100);
      await tapControl(page, 'buttonPlay');
      await waitUntil(page, 'the run', (d) => d.panels.includes('panelGame'));
      await probe(page, 'globalThis.digitrunnerConsole("win")');
      await tapControl(page, 'levelEndPopupNoThanks');
      await waitUntil(page, 'the claim panel', (d) => d.controls.buttonDynamicClaim && d.claimNeedle);
      await page.waitForTimeout(900);  // the needle swings away from where it starts
      // The dial as drawn: the house advert covers it from the claim's frame on. The needle is
      // shorter than the ring, so the ring just past its tip shows the band wherever it is.
      const picture = decodePng(await page.screenshot({ type: 'png' }));
      const moneyBefore = await storedInt(page, 'Money');
      await tapControl(page, 'buttonDynamicClaim');
      // Where the claim froze the needle: two readouts a few frames apart agree.
      let needle = null;
      for (let last = null; ; last = needle) {
        const d = await waitForFrames(page, (await debug(page)).frames + 3);
        needle = d.claimNeedle;
        expect(needle, 'the claim needle went away');
        if (last && last.degrees === needle.degrees) break;
      }
      const toImage = (await probe(page, 'window.devicePixelRatio')) / (await drawingRatio(page));
      const radius = 0.5 * (needle.length + needle.dialRadius);
      const turn = needle.degrees * Math.PI / 180;
      const x = Math.round((needle.pivot[0] - radius * Math.sin(turn)) * toImage);
      const y = Math.round((needle.pivot[1] - radius * Math.cos(turn)) * toImage);
      const at = (y * picture.width + x) * picture.channels;
      const colour = [picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]];
      const drawn = bandOfColour(colour);
      await waitUntil(page, 'the house advert to end', (d) => d.advert.closable);
      await tapControl(page, 'houseAdvertClose');
      await page.waitForFunction((before) => localStorage.getItem('digitrunner:Money') !== `i:${before}`, moneyBefore,
        { timeout: WAIT_MS });
      const paid = (await storedInt(page, 'Money')) - moneyBefore;
      const base = (await storedInt(page, 'ClaimPanelMoney')) / 3;  // stored as the best the needle pays
      const signed = ((needle.degrees + 540) % 360) - 180;
      const atBorder = BAND_BORDERS.some((b) => Math.abs(Math.abs(signed) - b) < 1);
      console.log(`     needle at ${signed.toFixed(1)} deg over colour ${colour} (x${drawn}); paid ${paid} for ${base}`);
      expect(drawn !== null || atBorder, `no band colour under the needle at ${signed.toFixed(1)} deg: ${colour}`);
      if (drawn !== null && !atBorder)
        expect(Math.abs(paid - drawn * base) <= 1,
          `the needle stands over x${drawn} at ${signed.toFixed(1)} deg, the claim paid ${paid} for earnings ${base}`);
    }));

  await check('a failed level is retried in one tap', () =>
    withPhone(undefined, async ({ page, consoleLines }) => {
      await savedGameAt(page, 2, 100);
      await tapControl(page, 'buttonPlay');
      await waitUntil(page, 'the run', (d) => d.panels.includes('panelGame'));
      await probe(page, 'globalThis.digitrunnerConsole("lose")');
      await tapControl(page, 'levelFailTryAgain');
      const card = await waitUntil(page, 'the fail card\'s retry', (d) => d.controls.buttonRetry);
      expect(card.panels.includes('panelFail'), `the retry stands on ${card.panels}`);
      const loads = () => eventsIn(consoleLines).filter((e) => e.type === 'scene_load');
      const loadsBefore = loads().length;
      await tapControl(page, 'buttonRetry');
      const again = await waitUntil(page, 'the level again', (d) => d.panels.includes('panelMain') && d.controls.buttonPlay);
      expect(!again.panels.includes('panelFail'), `the fail card stayed: ${again.panels}`);
      const load = loads().slice(loadsBefore);
      expect(load.length === 1 && load[0].level === 3, `after the retry: ${JSON.stringify(load)}`);
    }));

  await check('first visit: one copy of the shell, gzipped, under 1 MB; the worker revalidates what the page loaded', async () => {
    const site = siteWith(webDir, undefined);
    const sent = [];
    const { server, url } = await startServer({ root: site, port: 0, onSent: (e) => sent.push(e) });
    const phone = await openPhone(url);
    try {
      const { page } = phone;
      await waitForFrames(page, 5);
      await probe(page, 'navigator.serviceWorker.ready.then(() => true)');
      const shell = await probe(page, `fetch('sw.js').then((r) => r.text()).then((t) => eval(t.match(/const SHELL = (\\[[^\\]]*\\])/)[1]))`);
      const cached = () => probe(page, `caches.keys().then(async (names) => {
        const name = names.find((n) => n.startsWith('digitrunner-'));
        return name ? (await (await caches.open(name)).keys()).length : 0;
      })`);
      const deadline = Date.now() + WAIT_MS;
      while ((await cached()) < shell.length) {
        expect(Date.now() < deadline, 'the worker never cached the shell');
        await page.waitForTimeout(100);
      }
      const bodies = (p) => sent.filter((e) => e.path === p && e.status === 200);
      for (const file of ['/', '/digitrunner.js', '/digitrunner.wasm', '/digitrunner.data']) {
        const got = bodies(file);
        expect(got.length === 1, `${file} was sent ${got.length} times: ${JSON.stringify(sent.filter((e) => e.path === file))}`);
        expect(got[0].encoding === 'gzip', `${file} was sent uncompressed (${got[0].bytes} bytes)`);
      }
      const total = sent.reduce((sum, e) => sum + e.bytes, 0);
      const revalidated = sent.filter((e) => e.status === 304).map((e) => e.path);
      console.log(`     first visit: ${sent.length} responses, ${total} bytes; revalidated ${revalidated.join(' ')}`);
      expect(total < 1000000, `the first visit took ${total} bytes: ${JSON.stringify(sent)}`);
      expect(phone.errors.length === 0, `the page reported:\n  ${phone.errors.join('\n  ')}`);
    } finally {
      await phone.close();
      server.close();
      rmSync(site, { recursive: true, force: true });
    }
  });

  await check('an Android phone\'s browser is told apart: its device rules choose the low preset, drawn at 1x', async () => {
    const site = siteWith(webDir, undefined);
    const { server, url } = await startServer({ root: site, port: 0 });
    const phone = await openPhone(url, [], {
      userAgent: 'Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36',
      // A 2 GB phone, as navigator.deviceMemory says it.
      initScript: () => Object.defineProperty(Navigator.prototype, 'deviceMemory', { configurable: true, get: () => 2 }),
    });
    try {
      const { page } = phone;
      const d = await waitUntil(page, 'the main panel', (r) => r.gameSeconds > LOADING_SECONDS && r.panels.includes('panelMain'));
      expect(d.device.android && !d.device.ios, `the game sees ${JSON.stringify(d.device)}`);
      expect(d.device.memoryMB === 2048 && d.device.qualityPreset === 0, `device ${JSON.stringify(d.device)}`);
      expect(Math.abs(d.device.fixedStep - 1 / 30) < 1e-4, `fixed step ${d.device.fixedStep}`);
      const ratio = await drawingRatio(page);
      expect(ratio === 1 && d.screen[0] === 390 && d.screen[1] === 844, `drawn at ${ratio}x: ${d.screen}`);
      expectDrawn(await pictureVariety(page), 'the low preset\'s main panel');
      expect(phone.errors.length === 0, `the page reported:\n  ${phone.errors.join('\n  ')}`);
    } finally {
      await phone.close();
      server.close();
      rmSync(site, { recursive: true, force: true });
    }
  });

  await check('installable web app: manifest with icons, and it plays offline after the first load', () =>
    withPhone(undefined, async ({ page }) => {
      const manifest = await probe(page, `fetch('manifest.webmanifest').then((r) => r.json())`);
      expect(manifest.display === 'fullscreen' && manifest.orientation === 'portrait',
        `manifest: display ${manifest.display}, orientation ${manifest.orientation}`);
      for (const icon of manifest.icons) {
        const r = await page.request.get(new URL(icon.src, page.url()).href);
        expect(r.ok() && (r.headers()['content-type'] || '').startsWith('image/png'), `icon ${icon.src}: ${r.status()}`);
      }
      await waitForFrames(page, 5);
      // The worker installs the whole shell before it activates; then it controls a reload.
      await probe(page, `navigator.serviceWorker.ready.then(() => true)`);
      await page.reload();
      await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: WAIT_MS });
      await page.context().setOffline(true);
      try {
        await page.reload();
        const offline = await waitForFrames(page, 11);
        expect(offline.frames > 10, 'the offline page did not run');
      } finally {
        await page.context().setOffline(false);
      }
    }));

  await check('page starts with a remote_config.json beside it', () =>
    withPhone('{"Speed": "2", "Debugger": "true"}', async ({ page }) => {
      const d = await waitForFrames(page, 11);
      expect(d.remoteConfigKeys.includes('Speed') && d.remoteConfigKeys.includes('Debugger'),
        `remote configuration keys seen by the game: ${JSON.stringify(d.remoteConfigKeys)}`);
    }));

  await check('page starts with a malformed remote_config.json', () =>
    withPhone('{not json', async ({ page, errors }) => {
      const d = await waitForFrames(page, 11);
      expect(d.remoteConfigKeys.length === 0, 'keys from a malformed file');
      // The malformed file is reported (a warning), not an error.
      errors.splice(0, errors.length, ...errors.filter((e) => !e.includes('REMOTE_CONFIG_MALFORMED')));
    }));

  await check('without WebGL 2 the page says so instead of hanging on "Loading"', () =>
    withPhone(undefined, async ({ page, errors }) => {
      await page.waitForFunction(() => document.getElementById('loading').textContent.includes('WebGL 2'), null,
        { timeout: WAIT_MS });
      // The refusal is logged as an error on purpose.
      errors.splice(0, errors.length, ...errors.filter((e) => !e.includes('WEBGL2_UNAVAILABLE')));
    }, ['--disable-webgl2']));

  const passed = results.filter((r) => r.ok).length;
  const failed = results.length - passed;
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log(`FAIL browser test could not run: ${e.stack || e}`);
  console.log('browser: 0 passed, 1 failed');
  process.exit(1);
});

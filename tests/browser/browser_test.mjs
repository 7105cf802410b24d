// Browser test of the web build: Debian's Chromium, driven by playwright-core, loads the page
// as a phone (390×844 CSS px at 3× pixel ratio, touch) from our own static server on a free
// loopback port, and checks that the program starts, draws with WebGL 2 at full resolution,
// takes a touch drag, unlocks audio on the tap's end, pauses while hidden, survives a lost
// WebGL context, starts with a remote configuration present, absent or malformed, says so
// when there is no WebGL 2, and installs as a web app that plays offline. Prints "N passed,
// N failed" last.
//   node tests/browser/browser_test.mjs [--web-dir DIR]    (default build-web/web)
// Chromium: $CHROMIUM, else chromium on PATH. No browser is ever downloaded.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, cpSync, writeFileSync, existsSync, readdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/serve.mjs';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const argv = process.argv.slice(2);
const webDir = path.resolve(argv[argv.indexOf('--web-dir') + 1] && argv.includes('--web-dir')
  ? argv[argv.indexOf('--web-dir') + 1] : path.join(repo, 'build-web', 'web'));
// Generous waits guard against a hang; they are not speed goals.
const WAIT_MS = 120000;
const SKY = [89, 158, 242]; // the test scene's clear colour (0.35, 0.62, 0.95)

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

// A copy of the web folder with or without remote_config.json.
function siteWith(remoteConfigText) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'digitrunner-site-'));
  cpSync(webDir, dir, { recursive: true });
  rmSync(path.join(dir, 'remote_config.json'), { force: true });
  if (remoteConfigText !== undefined) writeFileSync(path.join(dir, 'remote_config.json'), remoteConfigText);
  return dir;
}

async function openPhone(url, extraArgs = []) {
  const userDataDir = mkdtempSync(path.join(os.tmpdir(), 'digitrunner-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      // Headless Chromium lets audio start on its own; a phone does not.
      '--autoplay-policy=document-user-activation-required', ...extraArgs],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
  // Phone rule: an AudioContext may only resume at the end of a gesture (touchend, click),
  // never on touchstart. Chromium is laxer, so enforce it, or a touchstart unlock would pass.
  await context.addInitScript(() => {
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      const type = window.event && window.event.type;
      if (!['touchend', 'pointerup', 'click', 'keydown', 'mouseup'].includes(type)) return Promise.resolve();
      return resume.call(this);
    };
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  const consoleLines = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  // remote_config.json may be missing (a 404 the page expects); anything else missing is a fault.
  const optional = (url) => url.endsWith('/remote_config.json');
  page.on('console', (m) => {
    consoleLines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(`console error: ${m.text()}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400 && !optional(r.url())) errors.push(`HTTP ${r.status()} for ${r.url()}`);
  });
  page.on('requestfailed', (r) => {
    // A reload cancels what the old page still had in flight; that is not a fault.
    const reason = r.failure() ? r.failure().errorText : '?';
    if (!optional(r.url()) && reason !== 'net::ERR_ABORTED') errors.push(`request failed: ${r.url()} (${reason})`);
  });
  await page.goto(url);
  const close = async () => {
    await context.close();
    rmSync(userDataDir, { recursive: true, force: true });
  };
  return { page, errors, consoleLines, close };
}

// An expression's value (awaited when it is a promise), read through CDP without a user gesture: Playwright's own evaluate counts
// as one, and a page with user activation would start its audio unlocked.
async function probe(page, expression) {
  if (!page.__cdp) page.__cdp = await page.context().newCDPSession(page);
  const { result, exceptionDetails } = await page.__cdp.send('Runtime.evaluate', {
    expression: `(async () => JSON.stringify(await (${expression})))()`, awaitPromise: true, returnByValue: true,
    userGesture: false,
  });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return JSON.parse(result.value);
}

const debug = (page) => probe(page, 'globalThis.digitrunnerDebug || null');

async function waitUntil(page, what, test) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const d = await debug(page);
    if (d && test(d)) return d;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last readout ${JSON.stringify(d)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const waitForFrames = (page, atLeast) => waitUntil(page, `${atLeast} frames`, (d) => d.frames >= atLeast);

// Fraction of pixels far from the sky colour, and whether the orange test mesh shows.
async function drawnPixels(page) {
  const { width, height, channels, pixels } = decodePng(await page.screenshot({ type: 'png' }));
  let notSky = 0, orange = 0;
  for (let i = 0; i < width * height; ++i) {
    const r = pixels[i * channels], g = pixels[i * channels + 1], b = pixels[i * channels + 2];
    if (Math.abs(r - SKY[0]) + Math.abs(g - SKY[1]) + Math.abs(b - SKY[2]) > 40) ++notSky;
    if (r > 170 && g > 60 && g < 180 && b < 90) ++orange;
  }
  return { notSky: notSky / (width * height), orange: orange / (width * height), width, height };
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const results = [];
async function check(name, body) {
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
  const site = siteWith(remoteConfigText);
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

  await check('static server: MIME types, index page, no escape from the folder', async () => {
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
      expect(gl.width === Math.round(gl.cssWidth * 3) && gl.height === Math.round(gl.cssHeight * 3),
        `canvas backing ${gl.width}x${gl.height} is not CSS ${gl.cssWidth}x${gl.cssHeight} x 3`);
      expect(gl.width === 1170 && gl.height === 2532, `canvas ${gl.width}x${gl.height}, expected 1170x2532`);
      const screen = (await debug(page)).screen;
      expect(screen[0] === gl.width && screen[1] === gl.height, `the game sees a ${screen} screen`);
      expect(gl.loadingHidden, 'the loading text is still showing');

      const drawn = await drawnPixels(page);
      expect(drawn.notSky > 0.05, `only ${(drawn.notSky * 100).toFixed(1)}% of the screen differs from the sky`);
      expect(drawn.orange > 0.005, `the orange test mesh covers only ${(drawn.orange * 100).toFixed(2)}%`);

      // A touch drag to the right, through the browser's own touch pipeline.
      const before = await debug(page);
      expect(before.fingerDowns === 0, 'a finger was down before any touch');
      const touch = (type, x, y) => page.__cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
      });
      await touch('touchStart', 150, 600);
      for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', 150 + i * 10, 600);
        await page.waitForTimeout(16);
      }
      await touch('touchEnd');
      const after = await waitUntil(page, 'the drag to move the test mesh',
        (d) => d.fingerDowns > 0 && d.testMeshX > before.testMeshX + 0.5);
      expect(Math.abs(after.lastFinger[0] - 450) < 2 && Math.abs(after.lastFinger[1] - 1800) < 2,
        `finger down at ${after.lastFinger} px, expected 450,1800 (CSS 150,600 x 3)`);

      // The tap unlocked the audio (on its touchend: see the phone rule in openPhone).
      if (first.audioAvailable) await waitUntil(page, 'audio to unlock after the tap', (d) => !d.audioLocked);

      // Hidden page: no frames; visible again: frames go on.
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const hiddenAt = (await debug(page)).frames;
      await page.waitForTimeout(500);
      const hiddenLater = (await debug(page)).frames;
      expect(hiddenLater === hiddenAt, `frames ran while hidden (${hiddenAt} -> ${hiddenLater})`);
      await setHidden(false);
      await waitForFrames(page, hiddenLater + 10);

      // WebGL context loss and restore: the game rebuilds its GPU objects and draws again.
      await page.evaluate(() => {
        const ext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        ext.loseContext();
        setTimeout(() => ext.restoreContext(), 300);
      });
      await waitUntil(page, 'the WebGL context to come back', (d) => d.graphicsRestores === 1);
      await waitForFrames(page, (await debug(page)).frames + 10);
      const redrawn = await drawnPixels(page);
      expect(redrawn.orange > 0.005, 'the test mesh is gone after the context came back');
    }));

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

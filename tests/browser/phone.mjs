// The phone the browser checks use: Debian's Chromium driven by playwright-core as a phone
// (390×844 CSS px at 3× pixel ratio, touch, a fresh persistent profile so service workers
// install), a gesture-free probe of page state through CDP, and waits on the game's debug
// readout, and copies of the web folder with a remote configuration of their own. Shared by
// browser_test.mjs and web_screens.mjs. No browser is ever downloaded.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// A copy of the web folder `webDir` with `remoteConfigText` as its remote_config.json, or none
// when it is undefined. The caller removes it.
export function siteWith(webDir, remoteConfigText) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'digitrunner-site-'));
  cpSync(webDir, dir, { recursive: true });
  rmSync(path.join(dir, 'remote_config.json'), { force: true });
  if (remoteConfigText !== undefined) writeFileSync(path.join(dir, 'remote_config.json'), remoteConfigText);
  return dir;
}

// A finger on `page` through the browser's own touch pipeline (CDP; the session is opened by
// the first probe): touch('touchStart', x, y), touch('touchMove', x, y), touch('touchEnd');
// tap({x, y}) is a start and an end there. Coordinates in CSS pixels.
export function fingerOn(page) {
  const touch = (type, x, y) => page.__cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
  const tap = async (at) => {
    await touch('touchStart', at.x, at.y);
    await touch('touchEnd');
  };
  return { touch, tap };
}

// Generous waits guard against a hang; they are not speed goals.
export const WAIT_MS = 120000;

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

// `device` may change the phone: { viewport: {width, height}, deviceScaleFactor, userAgent },
// and `initScript` (a function) runs in every page before the page's own scripts.
export async function openPhone(url, extraArgs = [], { initScript, ...device } = {}) {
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
    ...device,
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
  if (initScript) await context.addInitScript(initScript);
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
export async function probe(page, expression) {
  if (!page.__cdp) page.__cdp = await page.context().newCDPSession(page);
  const { result, exceptionDetails } = await page.__cdp.send('Runtime.evaluate', {
    expression: `(async () => JSON.stringify(await (${expression})))()`, awaitPromise: true, returnByValue: true,
    userGesture: false,
  });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value === undefined ? undefined : JSON.parse(result.value);
}

export const debug = (page) => probe(page, 'globalThis.digitrunnerDebug || null');

export async function waitUntil(page, what, test) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const d = await debug(page);
    if (d && test(d)) return d;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last readout ${JSON.stringify(d)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The drawing surface's pixels per CSS pixel (devicePixelRatio capped by the quality preset).
export const drawingRatio = (page) => probe(page, `(() => {
  const canvas = document.getElementById('canvas');
  return canvas.width / canvas.getBoundingClientRect().width;
})()`);

// Taps the control `name` where the game's readout says it is (its centre in drawing pixels).
// A control that is still growing in or moving is waited for until it stands still.
export async function tapControl(page, name) {
  let d = null;
  for (let last = null; ; last = d.controls[name]) {
    d = await waitUntil(page, `the control ${name}`, (r) => r.controls && r.controls[name]);
    const [x0, y0] = d.controls[name];
    if (last && last[0] === x0 && last[1] === y0) break;
    await waitForFrames(page, d.frames + 3);
  }
  const ratio = await drawingRatio(page);
  const [x, y] = d.controls[name];
  await fingerOn(page).tap({ x: x / ratio, y: y / ratio });
  return d;
}

export const waitForFrames = (page, atLeast) => waitUntil(page, `${atLeast} frames`, (d) => d.frames >= atLeast);


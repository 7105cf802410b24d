// Frame-rate benchmark of the web build in headless Chromium (software GL): the game mid-level
// on a 360×640 CSS px phone at 3× (1080×1920 device pixels) beside a page that draws one
// triangle on a WebGL 2 canvas of the same size, in the same browser, in interleaved rounds.
// Prints each round, the medians and the ratio of the game's frame time to the trivial page's.
// A measurement, never a pass/fail test.
//   node tests/browser/frame_bench.mjs [--web-dir DIR] [--rounds N] [--seconds S] [--scale R]
// --scale R opens the game as index.html?scale=R (the largest pixel ratio it draws at), so
// the uncapped frame can be measured in the same run (e.g. --scale 3).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/serve.mjs';
import { debug, fingerOn, openPhone, probe, waitUntil } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const arg = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const webDir = path.resolve(arg('--web-dir', path.join(here, '..', '..', 'build-web', 'web')));
const rounds = Number(arg('--rounds', 5));
const seconds = Number(arg('--seconds', 3));
const scale = arg('--scale', undefined);
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 };
// PLAY on the main panel of a 360×640 phone, in CSS pixels.
const PLAY_AT = { x: 180, y: 543 };

// Clears and draws one triangle every animation frame while globalThis.run is true, on a
// canvas of the page's CSS size × devicePixelRatio with the game's context attributes.
const TRIVIAL = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl2', { alpha: false, depth: true, antialias: true });
const sh = (t, s) => { const o = gl.createShader(t); gl.shaderSource(o, s); gl.compileShader(o); return o; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, '#version 300 es\\nin vec2 a;void main(){gl_Position=vec4(a,0,1);}'));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision mediump float;out vec4 o;void main(){o=vec4(1,.5,.2,1);}'));
gl.linkProgram(p); gl.useProgram(p);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, 0, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
globalThis.frames = 0; globalThis.run = false;
const frame = () => {
  if (globalThis.run) {
    gl.viewport(0, 0, c.width, c.height); gl.clearColor(.5, .7, 1, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT); gl.drawArrays(gl.TRIANGLES, 0, 3);
    ++globalThis.frames;
  }
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script>`;

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Frames a second of the page over `seconds`, counting with `framesOf`.
async function framesPerSecond(page, framesOf) {
  const start = await probe(page, `({ f: ${framesOf}, t: performance.now() })`);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const end = await probe(page, `({ f: ${framesOf}, t: performance.now() })`);
  return ((end.f - start.f) * 1000) / (end.t - start.t);
}

const setHidden = (page, hidden) => probe(page, `(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
  document.dispatchEvent(new Event('visibilitychange'));
  return true;
})()`);

async function main() {
  const trivialDir = mkdtempSync(path.join(os.tmpdir(), 'digitrunner-trivial-'));
  writeFileSync(path.join(trivialDir, 'index.html'), TRIVIAL);
  const game = await startServer({ root: webDir, port: 0 });
  const trivial = await startServer({ root: trivialDir, port: 0 });
  // One browser for both pages; each rests while the other is measured.
  const phone = await openPhone(game.url + (scale ? `?scale=${scale}` : ''), [], PHONE);
  try {
    const { page } = phone;
    const other = await page.context().newPage();
    await other.goto(trivial.url);
    const triangle = await probe(other, '({ w: document.getElementById("c").width, h: document.getElementById("c").height })');

    await page.bringToFront();
    await waitUntil(page, 'the loading screen to close', (d) => d.gameSeconds >= 5 && d.panels.includes('panelMain'));
    await fingerOn(page).tap(PLAY_AT);
    await waitUntil(page, 'the level to start', (d) => !d.panels.includes('panelMain'));
    if (arg('--console')) await probe(page, `globalThis.digitrunnerConsole(${JSON.stringify(arg('--console'))})`);
    const canvas = await probe(page, '({ w: document.getElementById("canvas").width, h: document.getElementById("canvas").height })');
    console.log(`game canvas ${canvas.w}x${canvas.h}${scale ? ` (?scale=${scale})` : ''}, trivial canvas ${triangle.w}x${triangle.h}, ` +
      `${rounds} rounds of ${seconds} s`);

    const gameFps = [];
    const trivialFps = [];
    for (let round = 1; round <= rounds; ++round) {
      await setHidden(page, true);
      await other.bringToFront();  // a tab behind another gets few animation frames
      await probe(other, 'globalThis.run = true');
      await new Promise((r) => setTimeout(r, 300));
      trivialFps.push(await framesPerSecond(other, 'globalThis.frames'));
      await probe(other, 'globalThis.run = false');
      await page.bringToFront();
      await setHidden(page, false);
      await new Promise((r) => setTimeout(r, 500));
      gameFps.push(await framesPerSecond(page, 'globalThis.digitrunnerDebug.frames'));
      const d = await debug(page);
      console.log(`round ${round}: trivial ${trivialFps.at(-1).toFixed(1)} fps, game ${gameFps.at(-1).toFixed(1)} fps` +
        ` (${d.drawCalls} draw calls, ${d.triangles} triangles, scene draw ${d.drawMs.toFixed(1)} ms and update ${d.updateMs.toFixed(1)} ms of CPU` +
        ` in the last frame; panels ${d.panels.join(' ')})`);
    }
    const g = median(gameFps);
    const t = median(trivialFps);
    console.log(`median: trivial ${t.toFixed(1)} fps (${(1000 / t).toFixed(1)} ms), game ${g.toFixed(1)} fps ` +
      `(${(1000 / g).toFixed(1)} ms); game frame / trivial frame = ${(t / g).toFixed(2)}`);
  } finally {
    await phone.close();
    game.server.close();
    trivial.server.close();
    rmSync(trivialDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.log(`frame bench failed: ${e.stack || e}`);
  process.exit(1);
});

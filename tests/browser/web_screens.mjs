// Screenshots of the web build as a phone sees it (390×844 CSS px at 3× pixel ratio, touch,
// headless Chromium): the main panel, then mid-level a few seconds after a tap on play. The
// pictures are saved at CSS size (390×844), which keeps them commit-sized.
//   node tests/browser/web_screens.mjs --web-dir DIR --out DIR
// Writes web-main.png and web-midlevel.png. Left out: anything past the first level.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { startServer } from '../../scripts/serve.mjs';
import { openPhone, probe, waitForFrames, waitUntil } from './phone.mjs';

const argv = process.argv.slice(2);
const arg = (name) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : undefined);
const webDir = path.resolve(arg('--web-dir') || 'build-web/web');
const outDir = path.resolve(arg('--out') || 'docs/screenshots');
// Where the play button sits on the main panel, in CSS pixels (a thumb's tap).
const PLAY_AT = { x: 195, y: Number(arg('--play-y') || 716) };
const MAIN_SECONDS = 5.5;  // of game time: the loading screen closes after 4.5
const PLAY_SECONDS = 4;  // far enough down the track for enemies, gates and shots

async function main() {
  mkdirSync(outDir, { recursive: true });
  const { server, url } = await startServer({ root: webDir, port: 0 });
  const phone = await openPhone(url);
  try {
    const { page } = phone;
    await waitForFrames(page, 5);
    await waitUntil(page, 'the loading screen to close', (d) => d.gameSeconds >= MAIN_SECONDS);
    await page.screenshot({ path: path.join(outDir, 'web-main.png'), scale: 'css' });
    const touch = (type, x, y) => page.__cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
    });
    await probe(page, '1');  // opens the CDP session
    await touch('touchStart', PLAY_AT.x, PLAY_AT.y);
    await touch('touchEnd');
    await page.waitForTimeout(PLAY_SECONDS * 1000);
    await page.screenshot({ path: path.join(outDir, 'web-midlevel.png'), scale: 'css' });
    console.log(`web screenshots in ${outDir}`);
  } finally {
    await phone.close();
    server.close();
  }
  if (phone.errors.length) {
    console.log(`the page reported:\n  ${phone.errors.join('\n  ')}`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.log(`web screenshots failed: ${e.stack || e}`);
  process.exit(1);
});

// Screenshots of the web build as a phone sees it (390×844 CSS px at 3× pixel ratio, touch,
// headless Chromium), on a saved game at level 2 (so the upgrades and the shop are out): the
// main panel, the shop, the pet shop and the reward wheel (idle, spinning, paid) opened by
// touch, then mid-level a few seconds after a tap on play. The pictures are saved at CSS size (390×844), which keeps them commit-sized.
//   node tests/browser/web_screens.mjs --web-dir DIR --out DIR
// Writes web-main.png, web-shop.png, web-pets.png, web-wheel*.png, web-house-advert*.png and
// web-midlevel.png, then
// web-offer-mega.png and web-offer-multishot.png (each on a page of its own), and
// web-low-preset.png (a 2 GB Android phone's low preset mid-level). Left out: anything past the
// level.
import { mkdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { startServer } from '../../scripts/serve.mjs';
import { debug, openPhone, probe, siteWith, waitForFrames, waitUntil, fingerOn, tapControl } from './phone.mjs';

const argv = process.argv.slice(2);
const arg = (name) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : undefined);
const webDir = path.resolve(arg('--web-dir') || 'build-web/web');
const outDir = path.resolve(arg('--out') || 'docs/screenshots');
// Where the play button sits on the main panel, in CSS pixels (a thumb's tap).
const PLAY_AT = { x: 195, y: Number(arg('--play-y') || 716) };
const SHOP_AT = { x: 347, y: 332 };
const PETS_AT = { x: 347, y: 408 };
const BACK_AT = { x: 51, y: 83 };
const WHEEL_AT = { x: 43, y: 332 };
const SPIN_AT = { x: 195, y: 581 };  // the wheel's spin button, later its back button
const ADVERT_CLOSE_AT = { x: 354, y: 36 };  // the house advert's close, once it is over
const MAIN_SECONDS = 5.5;  // of game time: the loading screen closes after 4.5
// The saved game, as the game stores it: level 2, some money, a few items found.
const SAVED = { LastLevel: 'i:1', Money: 'i:1500', upgrade3_levelbutton: 'i:9', upgrade4_levelbutton: 'i:20',
  SkinPanelItem_3: 's:Unlocked', SkinPanelItem_5: 's:Obtained', PetPanelItem_2: 's:Selected' };
const PLAY_SECONDS = 4;  // far enough down the track for enemies, gates and shots
// Offers before a level, by level: the mega pack and the multishot pack with their show rooms.
const OFFER_SHOTS = [[5, 'web-offer-mega.png'], [7, 'web-offer-multishot.png']];
const OFFER_SHOWN_SECONDS = 2.5;  // its no thanks has grown in

async function main() {
  mkdirSync(outDir, { recursive: true });
  const { server, url } = await startServer({ root: webDir, port: 0 });
  const phone = await openPhone(url);
  try {
    const { page } = phone;
    await waitForFrames(page, 5);
    await page.evaluate((saved) => {
      for (const [key, value] of Object.entries(saved)) localStorage.setItem(`digitrunner:${key}`, value);
    }, SAVED);
    await page.reload();
    await waitForFrames(page, 5);
    await waitUntil(page, 'the loading screen to close', (d) => d.gameSeconds >= MAIN_SECONDS);
    await page.screenshot({ path: path.join(outDir, 'web-main.png'), scale: 'css' });
    const { touch, tap } = fingerOn(page);
    await probe(page, '1');  // opens the CDP session
    await tap(SHOP_AT);
    await waitUntil(page, 'the shop', (d) => d.panels.includes('shopPanel'));
    await page.waitForTimeout(1200);  // the camera settles on the number
    await page.screenshot({ path: path.join(outDir, 'web-shop.png'), scale: 'css' });
    await tap(BACK_AT);
    await waitUntil(page, 'the main panel', (d) => d.panels.includes('panelMain'));
    await page.waitForTimeout(900);
    await tap(PETS_AT);
    await waitUntil(page, 'the pet shop', (d) => d.panels.includes('petShopPanel'));
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(outDir, 'web-pets.png'), scale: 'css' });
    await tap(BACK_AT);
    await waitUntil(page, 'the main panel', (d) => d.panels.includes('panelMain'));
    await page.waitForTimeout(900);
    await tap(WHEEL_AT);
    await waitUntil(page, 'the wheel', (d) => d.panels.includes('rewardSpinObject'));
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(outDir, 'web-wheel.png'), scale: 'css' });
    // The house advert first (5 s, then its close), then the spin; waits are in game time,
    // which a slow software-drawn browser runs behind the clock.
    await tap(SPIN_AT);
    const advertAt = (await waitUntil(page, 'the house advert', (d) => d.advert.showing)).gameSeconds;
    await waitUntil(page, 'its skip', (d) => d.gameSeconds >= advertAt + 2.5);
    await page.screenshot({ path: path.join(outDir, 'web-house-advert.png'), scale: 'css' });
    await waitUntil(page, 'the end card', (d) => d.advert.closable);
    await page.screenshot({ path: path.join(outDir, 'web-house-advert-end.png'), scale: 'css' });
    await tap(ADVERT_CLOSE_AT);
    const spunAt = (await waitUntil(page, 'the advert to close', (d) => !d.advert.showing)).gameSeconds - 5;
    await waitUntil(page, 'the wheel to turn', (d) => d.gameSeconds >= spunAt + 6.5);
    await page.screenshot({ path: path.join(outDir, 'web-wheel-spinning.png'), scale: 'css' });
    await waitUntil(page, 'the wheel to pay', (d) => d.gameSeconds >= spunAt + 24);
    await page.screenshot({ path: path.join(outDir, 'web-wheel-paid.png'), scale: 'css' });
    await tap(SPIN_AT);
    await waitUntil(page, 'the main panel', (d) => d.panels.includes('panelMain'));
    await page.waitForTimeout(900);
    await tap(PLAY_AT);
    await page.waitForTimeout(PLAY_SECONDS * 1000);
    await page.screenshot({ path: path.join(outDir, 'web-midlevel.png'), scale: 'css' });
  } finally {
    await phone.close();
    server.close();
  }
  if (phone.errors.length) {
    console.log(`the page reported:\n  ${phone.errors.join('\n  ')}`);
    process.exit(1);
  }
  for (const [level, file] of OFFER_SHOTS) await offerShot(level, file);
  await lowPresetShot();
  console.log(`web screenshots in ${outDir}`);
}

// An offer before level `level` with its show room running. A page's first load holds its offer
// back under the loading screen, so a long offer delay brings it in after.
async function offerShot(level, file) {
  const site = siteWith(webDir, '{"OfferDelay": "5.5"}');
  const { server, url } = await startServer({ root: site, port: 0 });
  const phone = await openPhone(url);
  try {
    const { page } = phone;
    await waitForFrames(page, 5);
    await page.evaluate((last) => localStorage.setItem('digitrunner:LastLevel', `i:${last}`), level - 1);
    await page.reload();
    await waitUntil(page, 'the offer', (d) => d.gameSeconds >= 5.5 + OFFER_SHOWN_SECONDS);
    await page.screenshot({ path: path.join(outDir, file), scale: 'css' });
  } finally {
    await phone.close();
    server.close();
    rmSync(site, { recursive: true, force: true });
  }
  if (phone.errors.length) throw new Error(`the page reported:\n  ${phone.errors.join('\n  ')}`);
}

// A 2 GB Android phone: its browser says so, the device rules choose the low preset, and the
// game draws at 1 pixel per CSS pixel, without shadows, a few seconds into level 1.
async function lowPresetShot() {
  const { server, url } = await startServer({ root: webDir, port: 0 });
  const phone = await openPhone(url, [], {
    userAgent: 'Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36',
    initScript: () => Object.defineProperty(Navigator.prototype, 'deviceMemory', { configurable: true, get: () => 2 }),
  });
  try {
    const { page } = phone;
    await waitUntil(page, 'the loading screen to close', (d) => d.gameSeconds >= MAIN_SECONDS);
    await tapControl(page, 'buttonPlay');
    const started = (await waitUntil(page, 'the run', (d) => d.panels.includes('panelGame'))).gameSeconds;
    await waitUntil(page, 'the run to go on', (d) => d.gameSeconds >= started + PLAY_SECONDS);
    await page.screenshot({ path: path.join(outDir, 'web-low-preset.png'), scale: 'css' });
  } finally {
    await phone.close();
    server.close();
  }
  if (phone.errors.length) throw new Error(`the page reported:\n  ${phone.errors.join('\n  ')}`);
}

main().catch((e) => {
  console.log(`web screenshots failed: ${e.stack || e}`);
  process.exit(1);
});

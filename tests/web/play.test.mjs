// The browser build on a phone's screen, played by touch: the first customer of the clinic is
// picked up, seated, served and pays, the keeper collects the coins, and the balance is still
// there after a reload. Also: the browser's navigation finds the same paths as the desktop's,
// and the figures of the build (download size, time to the first frame, frames a second).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { buildDir, findChromium, finger, openGame, phone, root, serve, webBuildPresent } from './browser.mjs';

const skip = !webBuildPresent() ? 'no web build (tools/build-web.sh)' : !findChromium() ? 'no Chromium' : false;
let server;
before(async () => { if (!skip) server = await serve(); });
after(() => server && server.stop());

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

// Where a scene object stands: the driver's warp puts the keeper there, and back again.
async function positionOf(game, name) {
  const start = (await game.state()).keeper.pos;
  assert.equal((await game.command(`warp ${name}`)).trim(), '', `warp ${name}`);
  const spot = (await game.state()).keeper.pos;
  await game.command(`warp ${start[0]} ${start[1]}`);
  return spot;
}

// Steers the keeper with a finger on the joystick toward `target` until `done(state)` holds
// (by default: within `near` metres). The camera looks along +z: up on the screen walks toward
// +z, right toward +x.
async function steer(game, touch, target, { near = 0.4, done = null, timeoutMs = 20000 } = {}) {
  const cx = phone.width / 2, cy = phone.height * 0.8, reach = 60;
  const arrived = done || ((s) => distance(s.keeper.pos, target) <= near);
  await touch.down(cx, cy);
  const end = Date.now() + timeoutMs;
  try {
    for (;;) {
      const s = await game.state();
      if (arrived(s)) return s;
      if (Date.now() > end) throw new Error(`the keeper did not get to ${target} (at ${s.keeper.pos})`);
      const dx = target[0] - s.keeper.pos[0], dz = target[1] - s.keeper.pos[1];
      const length = Math.hypot(dx, dz) || 1;
      await touch.move(cx + (reach * dx) / length, cy - (reach * dz) / length);
      await sleep(30);
    }
  } finally {
    await touch.up();
  }
}

async function waitFor(game, what, holds, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await game.state();
    if (holds(s)) return s;
    if (Date.now() > end) throw new Error(`waited in vain for ${what}: ${JSON.stringify(s).slice(0, 600)}`);
    await sleep(100);
  }
}

test('the first customer is played by touch and the balance survives a reload', { skip, timeout: 240000 }, async () => {
  const game = await openGame(server.url);
  try {
    const touch = await finger(game.page);
    // A first start opens the daily sign-in over the clinic: the player closes it.
    await waitFor(game, 'the sign-in', (s) => s.signIn && s.signIn.open, 60000);
    await game.command('tap HUD/Sign/Close');
    await waitFor(game, 'the sign-in closed', (s) => !s.dialogs.Sign);
    const bed = await positionOf(game, 'Hospital/Area0/Counter0/Mode/Bed');
    const table = await positionOf(game, 'Hospital/Mode/MoneyTable');
    const stations = {
      PILL: await positionOf(game, 'Hospital/Mode/StationPILL'),
      POTION: await positionOf(game, 'Hospital/Mode/StationPOTION'),
    };

    const waiting = await waitFor(game, 'the first customer', (s) => s.customers.some((c) => c.state === 'WaitingHug'), 30000);
    const customer = waiting.customers.find((c) => c.state === 'WaitingHug');
    // Beside the customer the pick-up ring fills; the keeper then carries it.
    await steer(game, touch, customer.pos, { near: 1.0 });
    await waitFor(game, 'the pick-up', (s) => s.keeper.animals === 1);
    // Into the bed: the customer lies down and asks for its need.
    const seated = await steer(game, touch, bed, { done: (s) => s.keeper.animals === 0 });
    const need = seated.customers.find((c) => c.id === customer.id).need;
    assert.ok(stations[need], `a Hospital need, not ${need}`);
    await steer(game, touch, stations[need], { done: (s) => s.keeper.commodities.length > 0 });
    // Back within reach of the bed: the commodity flies over, the customer pays at the till.
    await steer(game, touch, bed, { done: (s) => s.keeper.commodities.length === 0 });
    await waitFor(game, 'the coins on the table', (s) => s.tables[0].coins > 0, 20000);
    const paid = await steer(game, touch, table, { done: (s) => s.gold > 0 });
    const earned = (await waitFor(game, 'every coin collected', (s) => s.tables[0].coins === 0 && s.gold > 0)).gold;
    assert.ok(earned > paid.gold - 1 && earned > 0);

    // Saves are copied to IndexedDB after the writes; then a reload starts from them.
    await game.page.waitForFunction(() => window.critterClinic.savesCopied > 0);
    await sleep(500);
    await game.load();
    const reloaded = await game.state();
    assert.equal(reloaded.gold, earned);
    assert.equal(reloaded.save.GoldCoinNum, earned);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

// Floor points of the clinic as a new game opens it: the keeper's start, the waiting spots,
// the stations, the bed and the table, and a few open spots between them.
const points = [[-8, 6.5], [-15.2, 3], [-2.4, 5.5], [-2.4, 8.5], [-8, 0.8], [-5, 3], [-12, 6], [-3, 1.5], [0, 4]];

function desktopPaths(pairs) {
  const exe = join(root, 'build/app/critter-clinic');
  const data = mkdtempSync(join(tmpdir(), 'critter-nav-'));
  try {
    const script = pairs.map(([a, b]) => `path ${a[0]} ${a[1]} ${b[0]} ${b[1]}`).join('\n') + '\n';
    const out = execFileSync(exe, ['--headless', '--seed', '1', '--data-dir', data], { input: script, encoding: 'utf8' });
    return out.trim().split('\n').map((line) => JSON.parse(line).path);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

test('the browser finds the same paths as the desktop on the clinic', {
  skip: skip || (!existsSync(join(root, 'build/app/critter-clinic')) && 'no desktop build'),
  timeout: 180000,
}, async () => {
  const pairs = [];
  for (const a of points) for (const b of points) if (a !== b) pairs.push([a, b]);
  const desktop = desktopPaths(pairs);
  const game = await openGame(server.url);
  try {
    for (let i = 0; i < pairs.length; ++i) {
      const [a, b] = pairs[i];
      const web = JSON.parse(await game.command(`path ${a[0]} ${a[1]} ${b[0]} ${b[1]}`)).path;
      assert.ok(desktop[i].corners.length >= 2 && web.corners.length >= 2, `both find a path from ${a} to ${b}`);
      const ratio = web.length / desktop[i].length;
      assert.ok(Math.abs(ratio - 1) <= 0.05, `from ${a} to ${b}: ${web.length} in the browser, ${desktop[i].length} on the desktop`);
    }
  } finally {
    await game.close();
  }
});

test('figures: download size, time to the first frame, frames a second', { skip, timeout: 120000 }, async () => {
  let raw = 0, compressed = 0;
  for (const name of readdirSync(buildDir)) {
    if (!/\.(html|js|wasm|data)$/.test(name)) continue;
    const bytes = readFileSync(join(buildDir, name));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  const game = await openGame(server.url);
  try {
    await sleep(6000);
    const figures = await game.page.evaluate(() => ({
      firstFrameMs: Math.round(window.critterClinic.firstFrameMs),
      framesPerSecond: Math.round(window.critterClinic.framesPerSecond(5) * 10) / 10,
    }));
    const line = `download ${(raw / 1e6).toFixed(2)} MB, ${(compressed / 1e6).toFixed(2)} MB gzipped; ` +
      `first frame after ${figures.firstFrameMs} ms; ${figures.framesPerSecond} frames a second ` +
      `(headless Chromium, SwiftShader, ${phone.width} x ${phone.height} at ${phone.deviceScaleFactor}x)`;
    console.log(`# figures: ${line}`);
    assert.ok(compressed < 8e6, `the download is ${compressed} bytes gzipped`);
    assert.ok(figures.framesPerSecond > 0);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

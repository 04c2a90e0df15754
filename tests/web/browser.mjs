// What the browser tests share: the served build, headless Chromium on a phone's screen with
// touch, real finger swipes, and the game's driver on the page.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = join(root, 'build-web');
const depsDir = process.env.CRITTER_WEB_DEPS || join(root, 'build-web-deps');

// Chromium from $CHROMIUM, else the first on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
}

export function webBuildPresent() {
  return existsSync(join(buildDir, 'critter-clinic.html'));
}

export function playwright() {
  return createRequire(join(depsDir, 'npm', 'package.json'))('playwright-core');
}

// Serves build-web/ on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve() {
  return new Promise((resolvePromise, reject) => {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const server = spawn(process.execPath, [join(root, 'tools/web/serve.mjs'), buildDir, String(port)], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const match = /http:\/\/\S+/.exec(text);
      if (match) resolvePromise({ url: match[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// A phone-sized page with touch; the game has drawn its first frame and the loading scene has
// given way to the clinic when this resolves.
export const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

export async function openGame(url) {
  const { chromium } = playwright();
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--no-first-run', '--disable-sync'],
  });
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    hasTouch: true,
    isMobile: true,
  });
  const game = await gameTab(url, await context.newPage());
  game.browser = browser;
  game.close = () => browser.close();
  // Another tab of the same browser (same saves), not loaded yet.
  game.newTab = async () => gameTab(url, await context.newPage());
  await game.load();
  return game;
}

// The game in one tab: `start` opens the page, `load` also waits for the clinic.
async function gameTab(url, page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  const tab = {
    page,
    problems,
    start: () => page.goto(url),
    async waitForClinic() {
      await page.waitForFunction(() => window.critterClinic && window.critterClinic.firstFrameMs !== null,
        null, { timeout: 120000 });
      // The loading scene holds its full bar a moment before the clinic opens.
      await page.waitForFunction(() => window.critterClinic.state().scene.name === 'Main', null,
        { timeout: 60000, polling: 100 });
      tab.clinicMs = await page.evaluate(() => performance.now());
    },
    async load() {
      await tab.start();
      await tab.waitForClinic();
    },
    command: (line) => page.evaluate((l) => window.critterClinic.command(l), line),
    state: () => page.evaluate(() => window.critterClinic.state()),
  };
  return tab;
}

// A finger on the screen through Chromium's own touch events, as a phone delivers them.
export async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  return {
    down: (x, y) => send('touchStart', x, y),
    move: (x, y) => send('touchMove', x, y),
    up: () => send('touchEnd', 0, 0),
  };
}

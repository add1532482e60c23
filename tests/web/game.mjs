// What the browser tests share: running the game headless (the browser
// build under node, or the desktop build) with an automation script, and a
// headless Chromium on the served page.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

export const env = {
  url: process.env.FF_WEB_URL,
  webGame: process.env.FF_WEB_GAME,
  desktopGame: process.env.FF_DESKTOP_GAME,
  out: process.env.FF_WEB_OUT,
  examples: process.env.FF_EXAMPLES,
  chromium: process.env.FF_CHROMIUM,
  // The page's CPU slowed this many times (Chrome's own throttling), as on
  // a machine loaded with other work: what depends on timing shows there.
  cpuSlowdown: Number(process.env.FF_WEB_CPU_SLOWDOWN || 1),
};

// The same start for every run that is compared or replayed.
export const fixedStart = ['--seed', '1', '--clock', '2024-05-01T09:00:00'];

export function tempDir(name) {
  return mkdtempSync(join(tmpdir(), `ff-web-${name}-`));
}

// Runs a game headless in `cwd` with the script's lines; the browser build
// under node when `web`, else the desktop build.
export function runHeadless({ web, cwd, args, lines, scriptFile }) {
  let script = scriptFile;
  if (!script) {
    script = join(cwd, 'script.txt');
    writeFileSync(script, lines.join('\n') + '\n');
  }
  const command = web ? process.execPath : env.desktopGame;
  const argv = [...(web ? [env.webGame] : []), '--headless', ...args, '--script', script];
  const run = spawnSync(command, argv, { cwd, encoding: 'utf8', maxBuffer: 64 << 20, timeout: 600000 });
  if (run.error) throw run.error;
  return { code: run.status, stdout: run.stdout, stderr: run.stderr };
}

// The JSON lines a run printed, by command.
export function outputs(stdout) {
  return stdout.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// Headless Chromium from Debian, with a profile of its own. As root the
// browser refuses to start without --no-sandbox.
export async function startBrowser() {
  const profile = tempDir('profile');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: env.chromium,
    headless: true,
    args,
    viewport: { width: 450, height: 800 },
    // A touch screen as well as a mouse, as on a tablet with a mouse.
    hasTouch: true,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page with the game's arguments and waits until its first frame
// is on screen; the game's console lines are kept in `log`.
export async function openGame(context, args, log) {
  const page = context.pages()[0] || (await context.newPage());
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  if (env.cpuSlowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: env.cpuSlowdown });
  }
  await page.goto(env.url + (query ? '?' + query : ''));
  await firstFrame(page);
  return page;
}

// Reloads the page and waits for the new game's first frame.
export async function reloadGame(page) {
  await page.reload();
  await firstFrame(page);
  return page;
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.fourfoldTiming && window.fourfoldTiming.firstFrame, null,
    { timeout: 180000 * env.cpuSlowdown, polling: 100 });
}

// The game in a page opened with --script - runs the automation commands
// the page hands it (Module.ffAsk) and answers each with its JSON line.
// Waits end at a deadline only to fail, with the last state seen.
export function pageDriver(page, log) {
  const deadlineMs = 60000 * env.cpuSlowdown;
  async function ask(line) {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`the game did not answer "${line}"\n${log.join('\n')}`)), deadlineMs);
    });
    try {
      return JSON.parse(await Promise.race([page.evaluate((l) => Module.ffAsk(l), line), late]));
    } finally {
      clearTimeout(timer);
    }
  }
  const state = () => ask('state');
  return {
    ask,
    state,
    // The first state, frame by frame, for which `holds` is true.
    async until(holds, what) {
      const end = Date.now() + deadlineMs;
      for (;;) {
        const s = await state();
        if (holds(s)) return s;
        if (Date.now() > end) assert.fail(`${what}: still not so; the game's state: ${JSON.stringify(s)}`);
        await ask('frames 1');
      }
    },
    // Where the control at `path` is, once it is shown, the game takes
    // input, and it has come to rest: the same place over three frames.
    async ready(path) {
      const end = Date.now() + deadlineMs;
      for (;;) {
        const shown = (await ask(`dump ${path}`)).activeInHierarchy && (await state()).input;
        if (shown) {
          const rects = [];
          for (let i = 0; i < 3; ++i) {
            if (i) await ask('frames 1');
            rects.push(JSON.stringify((await ask(`where ${path}`)).rect));
          }
          const rect = JSON.parse(rects[0]);
          if (rects.every((r) => r === rects[0]) && rect[2] > 0 && rect[3] > 0) return rect;
        }
        if (Date.now() > end) assert.fail(`${path} never came to rest taking input`);
        await ask('frames 1');
      }
    },
  };
}

// Where the page's canvas starts, to turn game pixels into page points.
export async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}

// A file of the page's file system (the data directory lives there).
export async function readPageFile(page, path) {
  const bytes = await page.evaluate((p) => {
    try { return Array.from(FS.readFile(p)); } catch (e) { return null; }
  }, path);
  return bytes && Buffer.from(bytes);
}

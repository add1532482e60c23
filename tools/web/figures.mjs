// The browser version's figures, printed as a table:
//   download   every file the page serves, gzip -9 (build-web/site/sizes.txt)
//   first frame  from the page's navigation to the game's first frame on
//              screen, headless Chromium on 127.0.0.1, fresh profile each run
//   frame      what a frame put on screen costs the game (from reading its
//              events to its present, the wait for the next frame left out)
//              on the way into the first level (the home screen leaving, the
//              level's screen coming in: a new picture every frame), at
//              540x960: in the page (headless Chromium, the software renderer
//              drawing into the canvas) and in the desktop build's window on
//              an X server of its own (Xvfb :FF_FIGURES_DISPLAY, 97; SDL's
//              software renderer there too), both reached by --script -
//   headless   one headless frame of the level screen (update, layout and
//              the frame's work, no drawing), the browser build under node
//              against the desktop build: the same code as WebAssembly and
//              as native code
//
//   node tools/web/figures.mjs [--runs N]     (after ./run.sh web-test)
// Serve build-web/site on FF_WEB_PORT (8726) first: tools/web/serve.py.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const web = process.env.FF_WEB_DIR || join(root, 'build-web');
const require = createRequire(join(root, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const url = `http://127.0.0.1:${process.env.FF_WEB_PORT || 8726}/`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

console.log('download (gzip -9 of each file the page serves)');
console.log(readFileSync(join(web, 'site', 'sizes.txt'), 'utf8'));

const chromiumPath = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
async function browserPage(viewport, query = '') {
  const profile = mkdtempSync(join(tmpdir(), 'ff-figures-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args, viewport,
  });
  const page = context.pages()[0];
  await page.goto(url + query);
  await page.waitForFunction(() => window.fourfoldTiming && window.fourfoldTiming.firstFrame, null,
    { timeout: 180000 });
  return { page, async close() { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

const firstFrames = [];
for (let i = 0; i < runs; ++i) {
  const b = await browserPage({ width: 450, height: 800 });
  firstFrames.push(await b.page.evaluate(() => window.fourfoldTiming.firstFrame));
  await b.close();
}
console.log(`first frame after the page's navigation: median ${median(firstFrames).toFixed(0)} ms ` +
  `(${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);

// The road to the first level's screen, then the frames measured there.
const start = ['--seed', '1', '--clock', '2024-05-01T09:00:00'];
const road = ['wait 1', 'tap btnAccept', 'wait 0.5', 'set AgeSlider 30', 'tap StartButton', 'wait 0.5',
  'key back', 'wait 1', 'tap btnPlay'];
// The way into the level: the home screen leaving, the level coming in.
const measureSeconds = 2;
const summary = (costs) => `median ${median(costs).toFixed(2)} ms, mean ` +
  `${(costs.reduce((a, b) => a + b, 0) / costs.length).toFixed(2)} ms over ${costs.length} frames`;

async function pageFrameCosts() {
  const query = '?' + [...start, '--script', '-'].map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  const b = await browserPage({ width: 540, height: 960 }, query);
  const ask = (line) => b.page.evaluate((l) => Module.ffAsk(l), line);
  for (const line of road) await ask(line);
  await b.page.evaluate(() => { window.fourfoldTiming.costs = []; });
  await ask(`wait ${measureSeconds}`);
  const costs = await b.page.evaluate(() => window.fourfoldTiming.costs.slice());
  await b.close();
  return costs;
}

async function desktopFrameCosts() {
  const display = `:${process.env.FF_FIGURES_DISPLAY || 97}`;
  const xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x1200x24'], { stdio: 'ignore' });
  const cwd = mkdtempSync(join(tmpdir(), 'ff-figures-'));
  try {
    for (let i = 0; i < 100 && !existsSync(`/tmp/.X11-unix/X${display.slice(1)}`); ++i) {
      await new Promise((r) => setTimeout(r, 100));
    }
    const costFile = join(cwd, 'costs.txt');
    const game = spawn(join(web, 'host', 'fourfold'), [...start, '--data-dir', join(cwd, 'd'), '--script', '-'], {
      cwd, stdio: ['pipe', 'pipe', 'inherit'],
      env: { ...process.env, DISPLAY: display, SDL_RENDER_DRIVER: 'software', SDL_AUDIODRIVER: 'dummy',
             FF_FRAME_COST_FILE: costFile },
    });
    const lines = createInterface({ input: game.stdout })[Symbol.asyncIterator]();
    const ask = async (line) => { game.stdin.write(line + '\n'); return (await lines.next()).value; };
    const costsSoFar = () => (existsSync(costFile) ? readFileSync(costFile, 'utf8').trim().split('\n').map(Number) : []);
    for (const line of road) await ask(line);
    const before = costsSoFar().length;
    await ask(`wait ${measureSeconds}`);
    const costs = costsSoFar().slice(before);
    await ask('quit');
    game.stdin.end();
    return costs;
  } finally {
    xvfb.kill();
    rmSync(cwd, { recursive: true, force: true });
  }
}
console.log(`one frame on the way into level 1 at 540x960, in the page: ${summary(await pageFrameCosts())}`);
console.log(`one frame on the way into level 1 at 540x960, desktop window: ${summary(await desktopFrameCosts())}`);

// Frames on the level screen, N of them against none: the difference is
// what the frames cost, without the start.
function timed(webBuild, frames) {
  const cwd = mkdtempSync(join(tmpdir(), 'ff-figures-'));
  const script = join(cwd, 's.txt');
  writeFileSync(script, ['wait 1', 'tap btnAccept', 'wait 0.5', 'set AgeSlider 30', 'tap StartButton',
    'wait 0.5', 'key back', 'wait 1', 'tap btnPlay', 'wait 1', `frames ${frames}`, 'quit'].join('\n'));
  const argv = ['--headless', '--seed', '1', '--clock', '2024-05-01T09:00:00', '--data-dir', join(cwd, 'd'),
    '--script', script];
  const start = process.hrtime.bigint();
  const run = webBuild
    ? spawnSync(process.execPath, [join(web, 'game', 'fourfold.js'), ...argv], { cwd })
    : spawnSync(join(web, 'host', 'fourfold'), argv, { cwd });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  rmSync(cwd, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`run failed: ${run.stderr}`);
  return ms;
}
const n = 1200;
for (const [name, webBuild] of [['browser build under node', true], ['desktop build', false]]) {
  const per = [];
  for (let i = 0; i < 3; ++i) per.push((timed(webBuild, n) - timed(webBuild, 0)) / n);
  console.log(`one headless frame, ${name}: median ${median(per).toFixed(3)} ms (${per.map((x) => x.toFixed(3)).join(', ')})`);
}
for (const key of readdirSync(join(web, 'deps'))) {
  try {
    const seconds = readFileSync(join(web, 'deps', key, 'build-seconds'), 'utf8').trim();
    console.log(`libraries ${key}: built in ${seconds} s`);
  } catch (e) { /* not a finished build */ }
}

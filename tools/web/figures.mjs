// The browser version's figures, printed as a table:
//   download   every file the page serves, gzip -9 (build-web/site/sizes.txt)
//   first frame  from the page's navigation to the game's first frame on
//              screen, headless Chromium on 127.0.0.1, fresh profile each run
//   frame      one headless frame of the level screen (update, layout and
//              the frame's work, no drawing), the browser build under node
//              against the desktop build: the same code as WebAssembly and
//              as native code
//
//   node tools/web/figures.mjs [--runs N]     (after ./run.sh web-test)
// Serve build-web/site on FF_WEB_PORT (8726) first: tools/web/serve.py.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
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

const firstFrames = [];
for (let i = 0; i < runs; ++i) {
  const profile = mkdtempSync(join(tmpdir(), 'ff-figures-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim(),
    headless: true, args, viewport: { width: 450, height: 800 },
  });
  const page = context.pages()[0];
  await page.goto(url);
  await page.waitForFunction(() => window.fourfoldTiming && window.fourfoldTiming.firstFrame, null,
    { timeout: 180000 });
  firstFrames.push(await page.evaluate(() => window.fourfoldTiming.firstFrame));
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`first frame after the page's navigation: median ${median(firstFrames).toFixed(0)} ms ` +
  `(${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);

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

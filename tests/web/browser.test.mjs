// The page in headless Chromium, played as a player plays it: the first
// launch's questions, the first level solved by clicks, the second by the
// keyboard alone (Enter on Play, then the answer typed), and the progress
// still there after each reload.
//
// Where to click comes from the game itself: the browser build under node
// plays the same road headless at the page's size and says where each
// control is (`where`) and which tile holds which letter (`state`); both
// runs start from the same seed and clock, so the levels match.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import {
  env, fixedStart, runHeadless, outputs, tempDir, startBrowser, openGame, canvasOrigin, readPageFile,
} from './game.mjs';

const size = { w: 450, h: 800 }; // the page's canvas in a 450x800 window
const dataDir = '/libsdl/fourfold'; // the browser build's data directory
const tile = (k) => `inputPanel/tileCell-${k}/tile-${k}`;
const slot = (i) => `answerPanel/btn-char-${i}`;

// The letters of `word` as tiles, each tile used once.
function tilesSpelling(tiles, word) {
  const used = new Set();
  return [...word].map((letter) => {
    const k = tiles.findIndex((t, i) => !used.has(i) && t === letter);
    assert.ok(k >= 0, `no tile left for ${letter} of ${word} in ${JSON.stringify(tiles)}`);
    used.add(k);
    return k;
  });
}

// Runs `lines` headless under node at the page's size from `data` (a copy
// of the page's data directory, or nothing) and returns the JSON lines.
function plan(lines, data) {
  const cwd = tempDir('plan');
  const dir = join(cwd, 'data');
  mkdirSync(dir, { recursive: true });
  for (const [name, bytes] of Object.entries(data || {})) writeFileSync(join(dir, name), bytes);
  const run = runHeadless({ web: true, cwd, lines,
    args: [...fixedStart, '--size', `${size.w}x${size.h}`, '--data-dir', dir] });
  rmSync(cwd, { recursive: true, force: true });
  assert.equal(run.code, 0, `the planning run failed:\n${run.stderr}\n${run.stdout}`);
  return outputs(run.stdout);
}
const whereOf = (out, path) => {
  const w = out.find((o) => o.cmd === 'where' && o.path.endsWith(path));
  assert.ok(w, `no "where" for ${path}`);
  return w.rect;
};

// Waits until the game has drawn nothing new for a moment: what a click
// started (a screen opening, tiles flying) has come to rest.
async function settle(page, quietMs = 500, capMs = 8000) {
  await page.waitForTimeout(600); // the plan's own waits are half a second and more
  await page.waitForFunction(({ quietMs }) => {
    const t = window.fourfoldTiming;
    const now = performance.now();
    if (t.frames !== t.seenFrames) {
      t.seenFrames = t.frames;
      t.quietSince = now;
    }
    return now - t.quietSince >= quietMs;
  }, { quietMs }, { timeout: capMs, polling: 50 }).catch(() => {}); // an idle animation never rests
}

// The plans start with a second of the game's time: the start's screens
// take input once they are in.
async function startedUp(page) {
  await page.waitForTimeout(1000);
  await settle(page);
}

// A click at the centre of a game rectangle: pointer down and up at once,
// as a quick click on a phone or a mouse gives it.
async function click(page, rect) {
  const origin = await canvasOrigin(page);
  await page.mouse.click(origin.x + rect[0] + rect[2] / 2, origin.y + rect[1] + rect[3] / 2);
  await settle(page);
}

// A click that opens a screen: the screen's opening draws many frames. A
// click the game was not yet taking input for (its start still settling)
// is given again, a few times at most.
async function clickToOpen(page, rect) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    const before = await page.evaluate(() => window.fourfoldTiming.frames);
    await click(page, rect);
    const drawn = (await page.evaluate(() => window.fourfoldTiming.frames)) - before;
    if (drawn >= 10) return;
    await page.waitForTimeout(1000);
  }
  assert.fail(`a click at ${JSON.stringify(rect)} should open a screen and opened nothing`);
}

// The data directory's files as the page holds them.
async function pageData(page) {
  const names = await page.evaluate((dir) => {
    try { return FS.readdir(dir).filter((n) => n !== '.' && n !== '..'); } catch (e) { return []; }
  }, dataDir);
  const files = {};
  for (const n of names) {
    const bytes = await readPageFile(page, `${dataDir}/${n}`);
    if (bytes) files[n] = bytes;
  }
  return files;
}

// The game's own account of a data directory: the state at home.
function stateFrom(files) {
  return plan(['wait 1', 'state', 'prefs', 'quit'], files);
}

test('first launch, level 1 by clicks, level 2 by typing, progress kept across reloads', async () => {
  // The road of the first launch, planned.
  const first = plan([
    'wait 1', 'where btnAccept', 'tap btnAccept', 'wait 0.5',
    'where AgeSlider', 'set AgeSlider 30', 'where StartButton', 'tap StartButton', 'wait 0.5',
    'key back', 'wait 1', 'where btnPlay', 'tap btnPlay', 'wait 1', 'state',
    ...Array.from({ length: 12 }, (_, k) => `where ${tile(k)}`), `where ${slot(0)}`,
  ]);
  const level1 = first.filter((o) => o.cmd === 'state').pop();
  assert.equal(typeof level1.answer, 'string');

  const browser = await startBrowser();
  const log = [];
  try {
    const args = [...fixedStart];
    let page = await openGame(browser.context, args, log);
    await startedUp(page);
    const origin = await canvasOrigin(page);
    assert.deepEqual([Math.round(origin.w), Math.round(origin.h)], [size.w, size.h], 'the canvas is not the 9:16 area');

    await click(page, whereOf(first, 'btnAccept'));
    // The age: the slider's handle dragged to the planned value's place.
    const age = whereOf(first, 'AgeSlider');
    const y = origin.y + age[1] + age[3] / 2;
    await page.mouse.move(origin.x + age[0] + 2, y);
    await page.mouse.down();
    await page.mouse.move(origin.x + age[0] + age[2] * 0.3, y, { steps: 8 });
    await page.mouse.up();
    await settle(page);
    await click(page, whereOf(first, 'StartButton'));
    await page.keyboard.press('Escape'); // the language screen
    await settle(page);
    await clickToOpen(page, whereOf(first, 'btnPlay'));
    await page.screenshot({ path: join(env.out, 'level-1.png') });

    // Level 1 by clicks: the tutorial's first tile and back, then the answer.
    await click(page, whereOf(first, tile(0)));
    await click(page, whereOf(first, slot(0)));
    for (const k of tilesSpelling(level1.tiles, level1.answer)) await click(page, whereOf(first, tile(k)));
    await settle(page, 800);
    await page.screenshot({ path: join(env.out, 'level-1-solved.png') });

    // A reload: what the page kept in its storage is what comes back.
    await page.reload();
    await page.waitForFunction(() => window.fourfoldTiming && window.fourfoldTiming.firstFrame, null,
      { timeout: 180000, polling: 100 });
    await startedUp(page);
    let saved = await pageData(page);
    assert.ok(saved['prefs.db'], `no prefs.db in the page's data directory after a reload:\n${log.join('\n')}`);
    const afterOne = stateFrom(saved).find((o) => o.cmd === 'state');
    assert.deepEqual(afterOne.progress, { episode: 1, level: 2 }, 'level 1 solved did not survive the reload');
    await page.screenshot({ path: join(env.out, 'after-reload.png') });

    // Level 2 by typing, from where the reloaded page starts.
    const second = plan(['wait 1', 'where btnPlay', 'tap btnPlay', 'wait 1', 'state'], saved);
    const level2 = second.filter((o) => o.cmd === 'state').pop();
    assert.deepEqual(level2.position.level, 2);
    // All by the keyboard: the start's focus is on Play, Enter opens the level.
    assert.ok(whereOf(second, 'btnPlay'));
    const before = await page.evaluate(() => window.fourfoldTiming.frames);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.ok((await page.evaluate(() => window.fourfoldTiming.frames)) - before >= 10, 'Enter opened no level');
    for (const ch of level2.answer) {
      await page.keyboard.type(ch.toLowerCase());
      await settle(page, 200);
    }
    await settle(page, 800);
    await page.screenshot({ path: join(env.out, 'level-2-solved.png') });
    await page.reload();
    await page.waitForFunction(() => window.fourfoldTiming && window.fourfoldTiming.firstFrame, null,
      { timeout: 180000, polling: 100 });
    saved = await pageData(page);
    const afterTwo = stateFrom(saved).find((o) => o.cmd === 'state');
    assert.deepEqual(afterTwo.progress, { episode: 1, level: 3 }, 'level 2 typed did not survive the reload');
  } catch (e) {
    const page = browser.context.pages()[0];
    if (page) await page.screenshot({ path: join(env.out, 'failed.png') }).catch(() => {});
    e.message += `\nthe page's console:\n${log.join('\n')}`;
    throw e;
  } finally {
    await browser.close();
  }
});

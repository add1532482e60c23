// The page in headless Chromium, played as a player plays it: the first
// launch's questions, the first level solved by clicks and taps, the
// second by the keyboard alone, and the progress still there after each
// reload.
//
// The game in the page reads its automation script from the test (it is
// opened with --script -; see pageDriver in game.mjs): the test asks the
// game itself where each control is and what state it is in, waits for the
// state a press leads to, and presses only once the game takes input and
// the control is at rest, never after a fixed time. The presses are the
// browser's own: a mouse press and release at once with no move before
// (the quickest click), or a touch tap.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import {
  env, fixedStart, runHeadless, outputs, tempDir, startBrowser, openGame, reloadGame, canvasOrigin,
  readPageFile, pageDriver,
} from './game.mjs';

const size = { w: 450, h: 800 }; // the page's canvas in a 450x800 window
const dataDir = '/libsdl/fourfold'; // the browser build's data directory
const tile = (k) => `inputPanel/tileCell-${k}/tile-${k}`;
const slot = (i) => `answerPanel/btn-char-${i}`;
const filled = (state) => state.slots.filter((s) => s !== '').length;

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

// The game's own account of a copy of the page's data directory, read by
// the browser build under node: the state at home.
function stateFrom(files) {
  const cwd = tempDir('stored');
  const dir = join(cwd, 'data');
  mkdirSync(dir, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
  const run = runHeadless({ web: true, cwd, lines: ['wait 1', 'state', 'quit'],
    args: [...fixedStart, '--size', `${size.w}x${size.h}`, '--data-dir', dir] });
  rmSync(cwd, { recursive: true, force: true });
  assert.equal(run.code, 0, `the run on the stored data failed:\n${run.stderr}\n${run.stdout}`);
  return outputs(run.stdout).find((o) => o.cmd === 'state');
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

// Page points of the centre of a game rectangle.
async function centreOf(page, rect) {
  const origin = await canvasOrigin(page);
  return { x: origin.x + rect[0] + rect[2] / 2, y: origin.y + rect[1] + rect[3] / 2 };
}

// A press and release at once, with no move of the mouse before: the
// browser sends no move then, and the press must still land where it is.
async function quickClick(page, cdp, rect) {
  const { x, y } = await centreOf(page, rect);
  await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
  await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
}

// A finger's tap: touch start and end at once.
async function touchTap(page, rect) {
  const { x, y } = await centreOf(page, rect);
  await page.touchscreen.tap(x, y);
}

test('first launch, level 1 by clicks and taps, level 2 by the keyboard, progress kept across reloads', async () => {
  const browser = await startBrowser();
  const log = [];
  try {
    const args = [...fixedStart, '--script', '-'];
    let page = await openGame(browser.context, args, log);
    const cdp = await browser.context.newCDPSession(page);
    let game = pageDriver(page, log);
    const origin = await canvasOrigin(page);
    assert.deepEqual([Math.round(origin.w), Math.round(origin.h)], [size.w, size.h], 'the canvas is not the 9:16 area');

    // The privacy question, by a click.
    await quickClick(page, cdp, await game.ready('btnAccept'));
    await game.until((s) => s.played.btnPress === 1, 'the accept button took the click');
    // The age: the slider's handle dragged to a third of its length.
    const age = await game.ready('AgeSlider');
    const y = origin.y + age[1] + age[3] / 2;
    await page.mouse.move(origin.x + age[0] + 2, y);
    await page.mouse.down();
    await page.mouse.move(origin.x + age[0] + age[2] * 0.3, y, { steps: 8 });
    await page.mouse.up();
    await quickClick(page, cdp, await game.ready('StartButton'));
    await game.until((s) => s.screenStack.at(-1) === 'SelectLanguage' && s.input, 'the language screen is open');
    await page.keyboard.press('Escape');
    await game.until((s) => s.screenStack.join() === 'HomeScreen', 'the back key closed the language screen');
    // Play, by a finger this time: one tap, one press (the browser's mouse
    // copy of a touch must not press it again).
    const pressesBefore = (await game.state()).played.btnPress;
    await touchTap(page, await game.ready('HomeScreen/btnPlay'));
    const level1 = await game.until((s) => s.screenStack.join() === 'GameScreen' && typeof s.answer === 'string' &&
      s.tiles.length === 12 && s.helpStep === 1, 'the first level with its tutorial');
    assert.equal(level1.played.btnPress, pressesBefore + 1, 'a tap on Play pressed it more than once');
    await page.screenshot({ path: join(env.out, 'level-1.png') });

    // Level 1: the tutorial's first tile and back by clicks, then the
    // answer's tiles, by click and by tap in turn; each puts one letter in.
    await quickClick(page, cdp, await game.ready(tile(0)));
    await game.until((s) => filled(s) === 1, 'the first tile went into a slot');
    await quickClick(page, cdp, await game.ready(slot(0)));
    await game.until((s) => filled(s) === 0 && s.helpStep === 3, 'the slot gave its letter back');
    const picks = tilesSpelling(level1.tiles, level1.answer);
    for (const [i, k] of picks.entries()) {
      const before = await game.state();
      const rect = await game.ready(tile(k));
      if (i % 2 === 0) await quickClick(page, cdp, rect);
      else await touchTap(page, rect);
      const after = await game.until((s) => filled(s) === i + 1 || s.progress.level === 2,
        `letter ${i + 1} of ${level1.answer} went in`);
      assert.equal(after.played.inputSound, before.played.inputSound + 1,
        `the ${i % 2 ? 'tap' : 'click'} on tile ${k} went in more than once`);
    }
    await game.until((s) => s.progress.level === 2, 'level 1 solved');
    await page.screenshot({ path: join(env.out, 'level-1-solved.png') });

    // A reload: what the page kept in its storage is what comes back.
    page = await reloadGame(page);
    game = pageDriver(page, log);
    const home = await game.until((s) => s.screenStack.join() === 'HomeScreen' && s.input, 'the reloaded home screen');
    assert.deepEqual(home.progress, { episode: 1, level: 2 }, 'level 1 solved did not survive the reload');
    let saved = await pageData(page);
    assert.ok(saved['prefs.db'], `no prefs.db in the page's data directory after a reload:\n${log.join('\n')}`);
    assert.deepEqual(stateFrom(saved).progress, { episode: 1, level: 2 }, 'the stored data is not level 2');
    await page.screenshot({ path: join(env.out, 'after-reload.png') });

    // Level 2 by the keyboard alone: Tab shows the focus (and the page keeps
    // the browser's focus for the keys that follow), Tab walks it to Play,
    // Enter opens the level, the answer is typed.
    await page.keyboard.press('Tab');
    let focus = (await game.until((s) => s.focus !== null, 'Tab showed the keyboard focus')).focus;
    assert.ok(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
      'Tab took the browser\'s focus away from the game');
    for (let steps = 0; !focus.endsWith('/btnPlay'); ++steps) {
      assert.ok(steps < 30, `Tab never reached Play (last on ${focus})`);
      await page.keyboard.press('Tab');
      const from = focus;
      focus = (await game.until((s) => s.focus !== from, 'Tab moved the focus')).focus;
    }
    await game.until((s) => s.input, 'the home screen takes keys');
    await page.keyboard.press('Enter');
    const level2 = await game.until((s) => s.screenStack.join() === 'GameScreen' && s.position.level === 2 &&
      typeof s.answer === 'string' && s.tiles.length === 12 && s.input, 'Enter opened level 2');
    for (const [i, ch] of [...level2.answer].entries()) {
      await page.keyboard.type(ch.toLowerCase());
      await game.until((s) => filled(s) === i + 1 || s.progress.level === 3, `the letter ${ch} was typed in`);
    }
    await game.until((s) => s.progress.level === 3, 'level 2 solved');
    await page.screenshot({ path: join(env.out, 'level-2-solved.png') });

    page = await reloadGame(page);
    game = pageDriver(page, log);
    const again = await game.until((s) => s.screenStack.join() === 'HomeScreen', 'the home screen after the second reload');
    assert.deepEqual(again.progress, { episode: 1, level: 3 }, 'level 2 typed did not survive the reload');
    saved = await pageData(page);
    assert.deepEqual(stateFrom(saved).progress, { episode: 1, level: 3 }, 'the stored data is not level 3');
    assert.ok(!log.some((l) => l.includes('could not save') || l.includes('could not read')),
      `the page's storage reported a fault:\n${log.join('\n')}`);
  } catch (e) {
    const page = browser.context.pages()[0];
    if (page) await page.screenshot({ path: join(env.out, 'failed.png') }).catch(() => {});
    e.message += `\nthe page's console:\n${log.join('\n')}`;
    throw e;
  } finally {
    await browser.close();
  }
});

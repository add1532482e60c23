// The page's copy of the data directory in IndexedDB (tools/web/pre.js):
// what a copy holds while the game goes on writing, and what a page hidden
// while it loads does to the saved copy.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { env, fixedStart, startBrowser, openGame, reloadGame } from './game.mjs';

const dataDir = '/libsdl/fourfold';

// Resolves once every copy asked for so far is written.
const copied = (page) => page.evaluate(() => new Promise((done) => Module.ffPersist(done)));

// The paths the saved copy holds, read from IndexedDB itself.
const savedPaths = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/libsdl');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { open.result.close(); resolve(keys.result.map(String).sort()); };
    keys.onerror = () => reject(keys.error);
  };
}));

const storageFaults = (log) => log.filter((l) => l.includes('could not save') || l.includes('could not read'));

test('a copy is the directory at one moment, however the game renames files meanwhile', async () => {
  const browser = await startBrowser();
  const log = [];
  try {
    let page = await openGame(browser.context, fixedStart, log);
    await copied(page);
    // As the game replaces a file whole: written beside it, then renamed
    // over it, right after a copy was asked for.
    await page.evaluate((dir) => {
      FS.writeFile(`${dir}/moment.tmp`, 'one');
      Module.ffPersist();
      FS.rename(`${dir}/moment.tmp`, `${dir}/moment.txt`);
    }, dataDir);
    await copied(page);
    assert.deepEqual(storageFaults(log), [], 'a copy failed');
    page = await reloadGame(page);
    const after = await page.evaluate((dir) => ({
      names: FS.readdir(dir),
      moment: FS.readFile(`${dir}/moment.txt`, { encoding: 'utf8' }),
    }), dataDir);
    assert.equal(after.moment, 'one');
    assert.ok(!after.names.includes('moment.tmp'), 'the renamed file came back under its old name');
  } catch (e) {
    e.message += `\nthe page's console:\n${log.join('\n')}`;
    throw e;
  } finally {
    await browser.close();
  }
});

test('a page hidden while it loads leaves the saved copy as it was', async () => {
  const browser = await startBrowser();
  const log = [];
  try {
    const first = await openGame(browser.context, fixedStart, log);
    await copied(first);
    const before = await savedPaths(first);
    assert.ok(before.includes(`${dataDir}/prefs.db`), `nothing saved to begin with: ${before}`);
    await first.close();

    // The next load is hidden before the saved copy is read in (a player
    // switching tabs while it downloads): the page's own preRun, which runs
    // after the one that starts the reading, says so. From then until the
    // game's first frame the page looks at the saved copy as often as it
    // can and keeps the smallest it saw (the game writes its own copies
    // once it runs, which would hide a loss for good).
    const page = await browser.context.newPage();
    page.on('console', (m) => log.push(m.text()));
    await page.addInitScript(() => {
      const look = () => {
        const open = indexedDB.open('/libsdl');
        open.onsuccess = () => {
          const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          keys.onsuccess = () => {
            open.result.close();
            const paths = keys.result.map(String);
            if (!window.ffFewestSaved || paths.length < window.ffFewestSaved.length) window.ffFewestSaved = paths;
            if (window.fourfoldTiming && window.fourfoldTiming.firstFrame) window.ffLookedUntilStart = true;
            else setTimeout(look, 0);
          };
        };
      };
      Object.defineProperty(window, 'Module', {
        configurable: true,
        set(module) {
          module.preRun = [function () {
            Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
            document.dispatchEvent(new Event('visibilitychange'));
            delete document.visibilityState;
            look();
          }];
          Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
        },
      });
    });
    const query = fixedStart.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
    await page.goto(`${env.url}?${query}`);
    await page.waitForFunction(() => window.ffLookedUntilStart, null, { timeout: 180000 * env.cpuSlowdown });
    const fewest = await page.evaluate(() => window.ffFewestSaved);
    assert.deepEqual(before.filter((p) => !fewest.includes(p)), [], 'the hidden page deleted saved files');
    assert.deepEqual(storageFaults(log), []);
  } catch (e) {
    e.message += `\nthe page's console:\n${log.join('\n')}`;
    throw e;
  } finally {
    await browser.close();
  }
});

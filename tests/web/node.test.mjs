// The automation contract of the browser build: the examples run under node
// print what the desktop build prints, byte for byte, and end the same way.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, existsSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { env, fixedStart, runHeadless, tempDir } from './game.mjs';

for (const name of readdirSync(env.examples).filter((f) => f.endsWith('.txt')).sort()) {
  test(`examples/${name} prints the same under node as on the desktop`, () => {
    const runs = [true, false].map((web) => {
      const cwd = tempDir(web ? 'node' : 'desktop');
      const data = join(cwd, 'data');
      const run = runHeadless({ web, cwd, args: [...fixedStart, '--data-dir', data],
        scriptFile: join(env.examples, name) });
      return { ...run, cwd };
    });
    const [web, desktop] = runs;
    assert.equal(web.code, desktop.code, `exit codes differ; node's stderr:\n${web.stderr}`);
    assert.ok(desktop.stdout.length > 0, 'the desktop run printed nothing');
    assert.equal(web.stdout, desktop.stdout);
    // A screenshot the script asks for is written where the caller is, by both.
    for (const png of readdirSync(desktop.cwd).filter((f) => f.endsWith('.png'))) {
      assert.ok(existsSync(join(web.cwd, png)), `node wrote no ${png}`);
      assert.ok(readFileSync(join(web.cwd, png)).length > 1000, `node's ${png} is empty`);
    }
    for (const r of runs) rmSync(r.cwd, { recursive: true, force: true });
  });
}

// Runs inside fourfold.js before the game's main(), on the page's thread
// (and again, unused, on each worker that loads the script).
//
// In a page: the data directory (/libsdl/fourfold/, DataDirectory::Default)
// lives on IndexedDB. It is read in before main starts and written back when
// the game asks (Module.ffPersist: after every committed store write or
// batch, at pause and at quit) and when the page is hidden or closed. Nothing
// copies it on a timer.
//
// Under node (--headless --script ...): the host's directories are mounted
// at their own paths and the working directory is the caller's, so paths on
// the command line mean what they mean to the caller.

// Node 18 and later have fetch(), which this emscripten (3.1.6) then takes
// to read the .wasm with, and fails on a file path: under node the bytes are
// handed over read from the file instead.
if (typeof process === 'object' && process.versions && process.versions.node &&
    require('worker_threads').isMainThread) {
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'fourfold.wasm'));
}

var ffStorage = { busy: false, again: false, done: [] };

Module['ffPersist'] = function (callback) {
  if (callback) ffStorage.done.push(callback);
  if (typeof IDBFS === 'undefined' || ENVIRONMENT_IS_NODE || !ffStorage.mounted) {
    while (ffStorage.done.length) ffStorage.done.shift()();
    return;
  }
  // One copy at a time; what changed meanwhile goes in the next one.
  if (ffStorage.busy) {
    ffStorage.again = true;
    return;
  }
  ffStorage.busy = true;
  var waiting = ffStorage.done.splice(0);
  FS.syncfs(false, function (err) {
    ffStorage.busy = false;
    if (err) console.error('fourfold: could not save the game data:', err);
    waiting.forEach(function (f) { f(); });
    if (ffStorage.again) {
      ffStorage.again = false;
      Module['ffPersist']();
    }
  });
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    var fs = require('fs');
    var path = require('path');
    // The asset tree the page gets packed: the link beside the script.
    FS.mkdir('/assets');
    FS.mount(NODEFS, { root: fs.realpathSync(path.join(__dirname, 'assets')) }, '/assets');
    // MEMFS keeps /dev and /proc (the runtime's own).
    fs.readdirSync('/').forEach(function (name) {
      if (name === 'dev' || name === 'proc' || name === 'assets') return;
      var where = '/' + name;
      var stat;
      try { stat = fs.statSync(where); } catch (e) { return; }
      if (!stat.isDirectory()) return;
      try { FS.mkdir(where); } catch (e) { /* already there (/tmp, /home) */ }
      FS.mount(NODEFS, { root: where }, where);
    });
    FS.chdir(path.resolve(process.cwd()));
    return;
  }
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  ffStorage.mounted = true;
  addRunDependency('ff-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('fourfold: could not read the saved game data:', err);
    removeRunDependency('ff-storage');
  });
  // A hidden page may be closed without another word, and a closing one
  // has a moment left: both write back what the game wrote.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['ffPersist']();
  });
  window.addEventListener('pagehide', function () { Module['ffPersist'](); });
});

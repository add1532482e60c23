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

// The copy in IndexedDB. The records are IDBFS's own (one per file or
// directory under the mount, keyed by its path: timestamp, mode, contents),
// so IDBFS reads them in at the start; the writing is done here, because
// IDBFS's own lists the files, waits for the database and only then reads
// them: a file the game renamed or deleted in between (the store's journal,
// a file replaced whole) fails the copy with an ErrnoError, and what it does
// copy is not of one moment. Here every file is read in one go on the
// page's thread, which runs the game's file calls between its own tasks,
// so the copy is the directory as it was at one moment (a crash-consistent
// one if the store was mid-write: its journal is in it). Files that did not
// change since the last copy are not written again.
var ffStorage = {
  root: '/libsdl',
  ready: false,    // the saved copy has been read in
  busy: false,     // a copy is being written
  again: false,    // another was asked for meanwhile
  done: [],        // callbacks of the copies asked for
  written: {},     // path -> the bytes (or null: a directory) the last copy wrote
};

// Every file and directory under the mount, as IDBFS records, read now.
function ffSnapshot() {
  var entries = {};
  var check = [ffStorage.root];
  while (check.length) {
    var dir = check.pop();
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = PATH.join2(dir, name);
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        entries[path] = { 'timestamp': stat.mtime, 'mode': stat.mode };
        check.push(path);
      } else if (FS.isFile(stat.mode)) {
        // A copy: MEMFS may grow the file's array in place later.
        entries[path] = { 'timestamp': stat.mtime, 'mode': stat.mode,
                          'contents': MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node).slice() };
      }
    });
  }
  return entries;
}

function ffSameBytes(a, b) {
  if (!a || !b) return a === b;
  if (a.length !== b.length) return false;
  for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

function ffWriteCopy(finished) {
  IDBFS.getDB(ffStorage.root, function (err, db) {
    if (err) return finished(err);
    var entries;
    var transaction;
    try {
      entries = ffSnapshot();
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return finished(e);
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var written = {};
    Object.keys(entries).forEach(function (path) {
      var entry = entries[path];
      var bytes = entry['contents'] || null;
      written[path] = bytes;
      if (path in ffStorage.written && ffSameBytes(ffStorage.written[path], bytes)) return;
      store.put(entry, path);
    });
    // What is gone from the directory goes from the copy.
    store.getAllKeys().onsuccess = function (e) {
      e.target.result.forEach(function (path) {
        if (!(path in entries)) store.delete(path);
      });
    };
    transaction.oncomplete = function () {
      ffStorage.written = written;
      finished(null);
    };
    transaction.onabort = function () { finished(transaction.error || new Error('the copy was aborted')); };
  });
}

Module['ffPersist'] = function (callback) {
  if (callback) ffStorage.done.push(callback);
  var finishNow = function () { while (ffStorage.done.length) ffStorage.done.shift()(); };
  if (typeof IDBFS === 'undefined' || ENVIRONMENT_IS_NODE || !ffStorage.mounted) return finishNow();
  // Before the saved copy is in, the directory holds nothing of the
  // player's (main has not started): writing it back would empty the copy.
  // A page hidden while it loads asks for this.
  if (!ffStorage.ready) return finishNow();
  // One copy at a time; what changed meanwhile goes in the next one.
  if (ffStorage.busy) {
    ffStorage.again = true;
    return;
  }
  ffStorage.busy = true;
  var waiting = ffStorage.done.splice(0);
  ffWriteCopy(function (err) {
    ffStorage.busy = false;
    if (err) console.error('fourfold: could not save the game data:', err);
    waiting.forEach(function (f) { f(); });
    if (ffStorage.again) {
      ffStorage.again = false;
      Module['ffPersist']();
    }
  });
};

// The game's automation commands from the page, for the page's tests: with
// ?arg=--script&arg=- in its address the game reads its script from here
// (Module.ffAsk, between its frames, as a windowed game reads standard
// input) and each command's one JSON line of answer resolves the promise.
// The game tells where its count of waiting lines lives (ffLinesAt); the
// count is raised here at once, so the game sees a line without asking the
// page's thread every frame.
var ffAutomation = { lines: [], answers: [], counter: 0 };
function ffRaiseLineCount(by) {
  if (ffAutomation.counter) Atomics.add(new Int32Array(wasmMemory.buffer), ffAutomation.counter >> 2, by);
}
Module['ffAsk'] = function (line) {
  return new Promise(function (resolve) {
    ffAutomation.lines.push(String(line));
    ffAutomation.answers.push(resolve);
    ffRaiseLineCount(1);
  });
};
Module['ffLinesAt'] = function (counter) {
  ffAutomation.counter = counter;
  ffRaiseLineCount(ffAutomation.lines.length);
};
// The next line's UTF-8 length, or -1 when none waits; then its bytes.
Module['ffNextLineLength'] = function () {
  return ffAutomation.lines.length ? lengthBytesUTF8(ffAutomation.lines[0]) : -1;
};
Module['ffTakeLine'] = function (to, size) {
  stringToUTF8(ffAutomation.lines.shift(), to, size);
};
if (typeof window === 'object') {
  var ffPagePrint = Module['print'] || console.log.bind(console);
  Module['print'] = function (text) {
    if (ffAutomation.answers.length && text.charAt(0) === '{') ffAutomation.answers.shift()(text);
    else ffPagePrint(text);
  };
}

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
  FS.mkdir(ffStorage.root);
  FS.mount(IDBFS, {}, ffStorage.root);
  ffStorage.mounted = true;
  addRunDependency('ff-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('fourfold: could not read the saved game data:', err);
    // What was read in is what the copy holds.
    try {
      var entries = ffSnapshot();
      Object.keys(entries).forEach(function (p) { ffStorage.written[p] = entries[p]['contents'] || null; });
    } catch (e) { /* the next copy writes everything */ }
    ffStorage.ready = true;
    removeRunDependency('ff-storage');
  });
  // A hidden page may be closed without another word, and a closing one
  // has a moment left: both write back what the game wrote.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['ffPersist']();
  });
  window.addEventListener('pagehide', function () { Module['ffPersist'](); });
});

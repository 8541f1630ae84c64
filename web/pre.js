// Runs before the game's main(): the browser's stand-ins for what the desktop finds on disk.
// - The content is preloaded at /content and the working folder is /, so the game finds it.
// - Progress lives in /data, an IndexedDB-backed folder, read back before main() runs.
// - SDL's video driver is the browser canvas.
// - "?args=--coach" (or any options, space-separated) passes command-line options.
(function () {
  var query = new URLSearchParams(window.location.search);
  if (query.has('args')) Module.arguments = query.get('args').split(' ').filter(function (a) { return a; });
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SDL_VIDEODRIVER = 'emscripten';
  ENV.PUFFGROVE_DATA_DIR = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('progress');
  FS.syncfs(true, function (error) {
    if (error) console.error('puffgrove: cannot read the saved progress: ' + error);
    removeRunDependency('progress');
  });
});

// Called after every commit of the store (engine Platform::StoreCommitted): copies /data to
// IndexedDB. The copy starts when the current frame is over (a microtask), so the commits of one
// frame (a write and the checkpoint after it) go in one copy. One copy runs at a time; commits
// that land meanwhile are taken by one more. Module.progressSaving() is true until the last
// commit is in IndexedDB. A commit that is not in IndexedDB yet when the tab closes is lost: a
// page that is hidden (a phone switching apps) or being left starts a waiting copy at once, since
// it may be stopped before anything else runs. Module.saveTimes holds how long each commit took
// to reach IndexedDB (ms, newest last) and Module.savedFiles() the sizes of what is copied.
(function () {
  var scheduled = false, running = false, again = false;
  var since = 0, times = [];
  Module.saveTimes = times;
  function copy() {
    if (!scheduled) return;
    scheduled = false;
    if (running) { again = true; return; }
    running = true;
    var started = since;
    since = 0;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error('puffgrove: cannot save the progress: ' + error);
      else times.push(Math.round(performance.now() - started));
      if (again) { again = false; scheduled = true; copy(); }
    });
  }
  Module.persistStorage = function () {
    if (!since) since = performance.now();
    if (scheduled) return;
    scheduled = true;
    Promise.resolve().then(copy);
  };
  Module.progressSaving = function () { return scheduled || running || again; };
  Module.savedFiles = function () {
    return FS.readdir('/data').filter(function (n) { return n !== '.' && n !== '..'; })
      .map(function (n) { return n + ' ' + FS.stat('/data/' + n).size; });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copy();
  });
  window.addEventListener('pagehide', copy);
})();

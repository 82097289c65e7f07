// The game's data folder in the browser: an IndexedDB-backed folder, filled from the browser's
// store before main() runs and written back after every save (Module.starhaulPersist, called from
// the game) and whenever the page is hidden or left, after the game has written what it holds. Syncs never overlap: a request while one is
// running is remembered and run once it has finished.
Module['starhaulDataFolder'] = '/starhaul';
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var folder = Module['starhaulDataFolder'];
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('starhaul-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('starhaul: stored data could not be read, starting afresh', error);
    removeRunDependency('starhaul-data');
  });
});

(function () {
  var running = false;
  var again = false;
  function persist() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('starhaul: stored data could not be written', error);
      running = false;
      Module['starhaulSyncs'] = (Module['starhaulSyncs'] || 0) + 1;
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module['starhaulPersist'] = persist;
  function goingAway() {  // the game writes what it holds (a match's journal), then the folder goes back
    if (Module['_starhaul_going_away']) Module['_starhaul_going_away']();
    persist();
  }
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') goingAway();
    });
    window.addEventListener('pagehide', goingAway);
  }
})();

// Runs before the game starts: keeps the save folder in the browser's IndexedDB. The folder is
// read back from IndexedDB before main() runs, and written out after every save (Prefs::Save
// calls Module.verdaluneSyncSave).
// Game options may follow in the address: verdalune.html?args=--seed%207%20--fixed-dt%200.033
// (tests use it to make a run repeatable).
Module.arguments = Module.arguments || ["--data-dir", "/save"].concat(
    (new URLSearchParams(location.search).get("args") || "").split(" ").filter(function(a) {
      return a.length > 0;
    }));
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("verdalune-save");
  FS.syncfs(true, function(error) {
    if (error)
      console.warn("verdalune: the saved game could not be read from IndexedDB: " + error);
    removeRunDependency("verdalune-save");
  });
});

// One write to IndexedDB at a time; saves that come in meanwhile are written by one more pass.
(function() {
  var running = false;
  var again = false;
  Module.verdaluneSaveSyncs = 0;
  Module.verdaluneSavePending = function() {
    return running || again;
  };
  Module.verdaluneSyncSave = function() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function(error) {
      running = false;
      if (error)
        console.warn("verdalune: the game could not be saved to IndexedDB: " + error);
      else
        Module.verdaluneSaveSyncs++;
      if (again) {
        again = false;
        Module.verdaluneSyncSave();
      }
    });
  };
})();

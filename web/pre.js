// The page's side of the game, run before it starts: the command line from the address,
// the player's data folder kept in IndexedDB, and the queue of copies there that the game
// asks for after each save (src/engine/platform/browser_storage.cpp).

(function () {
  // Only these play options come from the address (?autoplay=1&seed=1&lang=fr&stats=1);
  // the game checks their values like any other command line.
  var fromAddress = {autoplay: '--autoplay', seed: '--seed', lang: '--lang', stats: '--stats'};
  var flags = {stats: true};
  var side = function (pixels) {
    return Math.max(64, Math.min(8192, Math.round(pixels)));
  };
  var args = ['--content', '/content', '--data-dir', '/data',
              '--size', side(window.innerWidth) + 'x' + side(window.innerHeight)];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!Object.prototype.hasOwnProperty.call(fromAddress, key)) {
      console.warn('fortune-sprint: ignoring the address parameter "' + key + '"');
      return;
    }
    if (flags[key]) {
      if (value !== '0')
        args.push(fromAddress[key]);
    } else {
      args.push(fromAddress[key], value);
    }
  });
  Module['arguments'] = args;
})();

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('fortune-sprint-data');
  FS.syncfs(true, function (error) {
    if (error)
      console.error('fortune-sprint: the saved data could not be read from IndexedDB: ' + error);
    removeRunDependency('fortune-sprint-data');
  });
});

(function () {
  var copying = false;
  var again = false;
  var copied = 0;
  function done(error) {
    if (error)
      console.error('fortune-sprint: the data could not be saved to IndexedDB: ' + error);
    else
      ++copied;
    if (again) {
      again = false;
      FS.syncfs(false, done);
      return;
    }
    copying = false;
  }
  Module['fsPersistData'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, done);
  };
  // For the page and its tests: how many copies have landed, and whether one is under way.
  Module['fsDataState'] = function () {
    return {copied: copied, pending: copying};
  };
})();

// The page's side of the browser build: where the game finds its files and saves, the
// navigation library it needs before it starts, and window.critterClinic for tests.
(function () {
  const status = document.getElementById('status');
  const page = {
    // Milliseconds from the page's opening (performance's time origin), as a player waits.
    firstFrameMs: null,
    frames: 0,
    frameTimes: [],
    savesCopied: 0,
  };
  let driverReady;
  page.ready = new Promise((resolve) => { driverReady = resolve; });

  Module.canvas = document.getElementById('canvas');
  // The data folder lives on IndexedDB (loaded below); the assets were packed with the page.
  Module.arguments = ['--data-dir', '/data'];
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  // While another tab holds the saves, the page says so instead of the loader's progress.
  let waitingForTab = false;
  Module.setStatus = (text) => { if (status && !waitingForTab) status.textContent = text; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    ENV.CRITTER_CLINIC_ASSETS = '/assets';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('saves');
    const loadSaves = () => FS.syncfs(true, (error) => {
      if (error) {
        // The game then starts without its saves; copying its new files back would replace
        // them, so nothing is copied this time and the saves stay for the next visit.
        Module.critterSavesUnread = true;
        console.error('Saves: IndexedDB cannot be read (' + error + '); this visit plays without ' +
          'the saves and keeps nothing, leaving them as they are');
      }
      removeRunDependency('saves');
    });
    // One tab at a time plays from the saves, as the desktop game holds a lock on its data
    // folder: two tabs would each copy their own files over the other's. A second tab waits,
    // and loads the saves once the first one is closed (the browser then frees its lock).
    if (navigator.locks) {
      let held = false;
      navigator.locks.request('critter-clinic-saves', () => {
        held = true;
        waitingForTab = false;
        if (status) status.textContent = 'Loading…';
        loadSaves();
        return new Promise(() => {});  // kept while the page lives
      });
      setTimeout(() => {
        if (held || !status) return;
        waitingForTab = true;
        status.textContent = 'Critter Clinic is open in another tab. It starts here once that tab is closed.';
      }, 300);
    } else {
      loadSaves();
    }
    addRunDependency('navigation');
    import('./recast-navigation.wasm.js')
      .then((library) => library.default())
      .then((recast) => {
        globalThis.critterRecast = recast;
        removeRunDependency('navigation');
      })
      .catch((error) => {
        console.error('NavMesh: the navigation library does not load: ' + error);
        removeRunDependency('navigation');
      });
  });

  Module.onDriverReady = () => {
    if (status) status.remove();
    driverReady();
  };
  Module.onSavesCopied = () => { page.savesCopied += 1; };
  Module.postMainLoop = () => {
    const now = performance.now();
    if (page.firstFrameMs === null) page.firstFrameMs = now;
    page.frames += 1;
    page.frameTimes.push(now);
    if (page.frameTimes.length > 600) page.frameTimes.shift();
  };

  // Runs one line of the headless driver's commands between two frames and returns what it
  // printed; `state` gives the game's snapshot as JSON.
  page.command = (line) => Module.ccall('CritterClinicCommand', 'string', ['string'], [line]);
  page.state = () => {
    const text = page.command('state');
    if (text.startsWith('error: ')) throw new Error(text.trim());  // not started yet
    return JSON.parse(text);
  };
  // Frames a second over the last `seconds` of play.
  page.framesPerSecond = (seconds = 5) => {
    const times = page.frameTimes;
    if (times.length < 2) return 0;
    const end = times[times.length - 1];
    const recent = times.filter((t) => t >= end - seconds * 1000);
    return recent.length > 1 ? (recent.length - 1) / ((end - recent[0]) / 1000) : 0;
  };
  window.critterClinic = page;
})();

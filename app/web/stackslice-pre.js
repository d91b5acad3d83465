// The page's side of the browser build, run before the game starts:
// - the command line from the URL query (known keys only, each value one
//   argument: nothing in the query is ever run or used as a path);
// - the saved files: an IndexedDB-backed folder, read in before the game
//   starts and written out after every save (one sync at a time);
// - with ?report, the output and the result go to the server that served
//   the page (the browser test's harness), which may ask for a reload.
var stackSliceQuery = new URLSearchParams(location.search);
var stackSliceLog = [];

// ?size=WxH: the canvas that many CSS pixels, in place of the whole window.
function stackSliceCanvasSize(value) {
  var m = /^(\d{2,4})x(\d{2,4})$/.exec(value);
  if (!m) { console.warn('stackslice: size=' + value + ' is not WxH'); return; }
  Module.canvas.style.width = m[1] + 'px';
  Module.canvas.style.height = m[2] + 'px';
}

Module.arguments = (function () {
  var args = [];
  var flags = { autoplay: '--autoplay', timing: '--timing', fixed: '--headless' };
  var values = { levels: '--levels', frames: '--frames', scene: '--scene', platform: '--platform' };
  // ?screenshot: a PNG of the last frame goes with the report.
  stackSliceQuery.forEach(function (value, key) {
    if (flags[key]) args.push(flags[key]);
    else if (values[key]) args.push(values[key], value);
    else if (key === 'tap') args.push('--tap', value);
    else if (key === 'screenshot') Module.stackSliceScreenshot = '/tmp/stackslice.png';  // of the last frame
    else if (key === 'size') stackSliceCanvasSize(value);
    else if (key !== 'report') console.warn('stackslice: unknown query key "' + key + '" ignored');
  });
  return args;
})();

Module.stackSliceDataDir = '/home/web_user/.local/share/stackslice';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(Module.stackSliceDataDir);
  FS.mount(IDBFS, {}, Module.stackSliceDataDir);
  addRunDependency('stackslice-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('stackslice: the saved files could not be read from the browser storage (' + err + ')');
    removeRunDependency('stackslice-saves');
  });
});

(function () {
  var syncing = false, again = false, waiting = [];
  Module.stackSliceSyncFiles = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('stackslice: the saved files could not be written to the browser storage (' + err + ')');
      syncing = false;
      if (again) { again = false; Module.stackSliceSyncFiles(); return; }
      var done = waiting; waiting = [];
      done.forEach(function (f) { f(); });
    });
  };
  Module.stackSliceWhenSynced = function (f) { if (syncing) waiting.push(f); else f(); };
})();

function stackSliceReport(body) {
  return fetch('report', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) })
    .then(function (r) { return r.json(); });
}

Module.print = function (text) {
  console.log(text);
  stackSliceLog.push(text);
};
Module.printErr = function (text) {
  console.error(text);
  stackSliceLog.push(text);
};

// Called by the game when its run ends (--frames, --levels, or quit).
Module.stackSliceFinished = function (status, screenshot) {
  Module.stackSliceWhenSynced(function () {
    document.title = 'stackslice: ' + (status === 0 ? 'finished' : 'failed (' + status + ')');
    if (!stackSliceQuery.has('report')) return;
    var png = '';
    if (screenshot) {
      var bytes = FS.readFile(screenshot), s = '';
      for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      png = btoa(s);
    }
    stackSliceReport({ status: status, log: stackSliceLog, screenshot: png }).then(function (answer) {
      if (answer && answer.reload) location.reload();
    });
  });
};

Module.onAbort = function (what) {
  if (stackSliceQuery.has('report')) stackSliceReport({ status: 3, log: stackSliceLog.concat(['aborted: ' + what]), screenshot: '' });
};

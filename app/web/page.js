// The page around the game (run before the game's own script): saves in the browser's
// persistent storage, the first frame taking the loading bar away, sound allowed after the
// first touch, a hidden tab silenced, and the speed figures of a run.
Module.splitfirePage = (function () {
  var syncing = false, again = false;
  var firstFrameMs = 0, started = 0, drawn = 0, work = [], game = [], starts = [];
  var touched = false;

  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  // Browsers keep sound off until the player touches the page; every touch retries, since the
  // game may open its sound device only later.
  function unlock() {
    touched = true;
    var ctx = audio();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (e) {
    window.addEventListener(e, unlock, { capture: true, passive: true });
  });
  // A hidden tab gets no animation frames, so the game stands still; its music stops with it.
  document.addEventListener('visibilitychange', function () {
    var ctx = audio();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (touched) ctx.resume();
  });
  // A drag on the canvas is the finger, never a scroll or a zoom.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  function median(a) {
    if (!a.length) return 0;
    var s = a.slice().sort(function (x, y) { return x - y; });
    return s[s.length >> 1];
  }

  return {
    // The save folder lives in IndexedDB: loaded before the game starts, written back after
    // every change. One copy runs at a time; changes made meanwhile go in the next one.
    persist: function () {
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) console.error('splitfire: saving to the browser storage failed: ' + err);
        if (again) { again = false; Module.splitfirePage.persist(); }
      });
    },
    busy: function () { return syncing || again; },
    frameStart: function () {
      started = performance.now();
      starts.push(started);
    },
    frameDrawn: function () {
      drawn = performance.now();
      if (started) game.push(drawn - started);
    },
    frameDone: function () {
      var now = performance.now();
      if (!firstFrameMs) {
        firstFrameMs = now;
        var loading = document.getElementById('loading');
        if (loading) loading.remove();
        console.log('splitfire: first frame ' + Math.round(now) + ' ms after navigation');
      }
      if (started) work.push(now - started);
    },
    // A frame's update + draw runs from the resume to the hand-over to GL; its whole work adds the
    // GL calls (done in software by a browser without a GPU) and the event poll.
    speed: function () {
      var span = starts.length > 1 ? (starts[starts.length - 1] - starts[0]) / 1000 : 0;
      return {
        first_frame_ms: Math.round(firstFrameMs),
        frames: work.length,
        fps: span ? +((starts.length - 1) / span).toFixed(1) : 0,
        median_update_draw_ms: +median(game).toFixed(2),
        median_frame_ms: +median(work).toFixed(2),
        p95_frame_ms: +(work.length ? work.slice().sort(function (x, y) { return x - y; })[Math.floor(work.length * 0.95)] : 0).toFixed(2),
      };
    },
  };
})();

// Without a GPU the browser runs WebGL in software (SwiftShader and the like), and the game's
// own rasteriser, handing the canvas one finished picture a frame, costs half of that or less.
// `?renderer=gpu|software` decides instead.
function splitfireRenderer() {
  var asked = new URLSearchParams(location.search).get('renderer');
  if (asked) return asked;
  var name = '';
  try {
    var gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return 'software';
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  } catch (e) {
    return '';
  }
  if (!/swiftshader|llvmpipe|softpipe|software/i.test(name)) return '';
  console.log('splitfire: WebGL runs on the CPU here (' + name + '): the game draws its frames itself');
  return 'software';
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var renderer = splitfireRenderer();
  if (renderer) ENV.SPLITFIRE_RENDERER = renderer;
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('splitfire-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('splitfire: the browser storage cannot be read: ' + err);
    removeRunDependency('splitfire-save');
  });
});

// The summary line a run prints ends a measured run: the page's own figures follow it.
Module.print = function (text) {
  console.log(text);
  if (text.charAt(0) === '{') console.log('splitfire speed: ' + JSON.stringify(Module.splitfirePage.speed()));
};

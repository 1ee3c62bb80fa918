// JavaScript the web build links (cmake/Web.cmake).
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls these emscripten helpers from inline JavaScript, which cannot
  // declare what it needs: without them the sound crashes when it starts.
  zw_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zw_keep_sdl_helpers: function() {},
  // SDL makes its AudioContext when the sound starts, before any tap: a phone's browser creates
  // it suspended and lets it run only from a handler of a gesture the browser counts as the
  // player's activation. Under Chrome's phone policy that is a touchend, pointerup, click or
  // keydown, not the touchstart (or mousedown) emscripten's own helper listens to once and
  // then forgets. So every one of those asks it to resume, until the context says "running";
  // a context suspended again later (a phone call, the page hidden) is asked again.
  $autoResumeAudioContext: function(ctx) {
    Module['zestwickAudioContext'] = ctx;
    var events = ['touchend', 'pointerup', 'click', 'keydown', 'mouseup'];
    var resume = function() {
      if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function() {});
    };
    var listening = false;
    var listen = function(on) {
      if (on === listening) return;
      listening = on;
      events.forEach(function(e) {
        if (on) document.addEventListener(e, resume, true);
        else document.removeEventListener(e, resume, true);
      });
    };
    ctx.addEventListener('statechange', function() { listen(ctx.state !== 'running' && ctx.state !== 'closed'); });
    listen(ctx.state !== 'running');
  },
  // The pixel ratio SDL sizes the canvas's backing store by: the page's choice (web/site/
  // index.html keeps the device's ratio unless this browser cannot draw that many pixels in
  // time).
  emscripten_get_device_pixel_ratio: function() {
    if (Module['zestwickPixelRatio']) return Module['zestwickPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});

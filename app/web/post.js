// Appended to zestwick.js: the page's way into the game.
// Module.zestwickDump(): the automation's state dump as JSON text.
Module['zestwickDump'] = function() {
  return UTF8ToString(Module['_zestwick_dump']());
};
// Module.zestwickClickPoint(window, handler): where the button bound to that handler is, in the
// canvas's pixels, as JSON text ({"x", "y"} or {"error"}).
Module['zestwickClickPoint'] = function(window, handler) {
  return UTF8ToString(Module['ccall']('zestwick_click_point', 'number', ['string', 'string'], [window, handler]));
};
// Module.zestwickFrameCost(reset): the game's own time in the frames since the last reset, as
// JSON text (app/web/FrameCost.h); reset true starts a new count.
Module['zestwickFrameCost'] = function(reset) {
  return UTF8ToString(Module['_zestwick_frame_cost'](reset ? 1 : 0));
};
// Module.zestwickAudioState(): the state of the game's AudioContext ("suspended", "running";
// "none" before the sound has started).
Module['zestwickAudioState'] = function() {
  var ctx = Module['zestwickAudioContext'];
  return ctx ? ctx.state : 'none';
};
// Module.zestwickThrowClear(ms): whether a tap within the next ms milliseconds throws a knife
// that lands clear (app/web/ThrowCheck.h).
Module['zestwickThrowClear'] = function(ms) {
  return Module['_zestwick_throw_clear'](ms) !== 0;
};

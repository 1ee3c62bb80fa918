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

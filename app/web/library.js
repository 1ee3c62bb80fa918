// JavaScript the web build links (cmake/Web.cmake).
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls these emscripten helpers from inline JavaScript, which cannot
  // declare what it needs: without them the sound crashes when it starts.
  zw_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zw_keep_sdl_helpers: function() {},
  // The pixel ratio SDL sizes the canvas's backing store by: the page's choice (web/site/
  // index.html keeps the device's ratio unless the frames show it cannot be drawn in time).
  emscripten_get_device_pixel_ratio: function() {
    if (Module['zestwickPixelRatio']) return Module['zestwickPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});

// JavaScript the web build links (cmake/Web.cmake).
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls these emscripten helpers from inline JavaScript, which cannot
  // declare what it needs: without them the sound crashes when it starts.
  zw_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zw_keep_sdl_helpers: function() {},
});

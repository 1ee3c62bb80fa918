// WindowRunner: the game in a desktop window. Real time drives the frame loop at the target
// frame rate; losing focus or minimising is going to the background, where the game is frozen
// (no frame runs, the sound is paused) until the return; closing the window, SIGTERM, SIGINT or
// SIGHUP is the quit step. The window fits the screen it opens on; F11 and Alt+Enter switch fullscreen,
// and that choice is kept in the data folder (window.ini) for the next run unless --fullscreen
// or --windowed say otherwise.
#pragma once
#include "Options.h"

namespace app {

// Opens the window and plays until quit; returns the exit status (1 when no window can open).
int runWindow(const Options& options);

}  // namespace app

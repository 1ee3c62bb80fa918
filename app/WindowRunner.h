// WindowRunner: the game in a desktop window. Real time drives the frame loop at the target
// frame rate; losing focus or minimising is going to the background, coming back is the
// return, and closing the window, SIGTERM or SIGINT is the quit step.
#pragma once
#include "Options.h"

namespace app {

// Opens the window and plays until quit; returns the exit status (1 when no window can open).
int runWindow(const Options& options);

}  // namespace app

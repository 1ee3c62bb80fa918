// GameStart: hands the command line's settings to the engine's services and the game, then
// builds the first scene (the game's core starts on the next frame).
#pragma once
#include "Options.h"

namespace app {

// headless: links are recorded instead of opened in the system browser.
void startGame(const Options& options, bool headless);

}  // namespace app

// Going to the background, coming back and quitting: the same steps for the window (focus,
// minimise, close, SIGTERM/SIGINT/SIGHUP) and for the automation script.
#pragma once

namespace app::lifecycle {

void goBackground();
void goForeground();
void quit();
bool quitRequested();
bool inBackground();

}  // namespace app::lifecycle

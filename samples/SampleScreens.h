// SampleScreens: the sample screen set that `zestwick --sample` shows instead of the game's
// menu, a bench for the window framework apart from the game. It lives outside the game
// library (the `samples` library), linked only by the app and its own tests.
// Register() enters the sample window classes, through start-up's registration hook
// (AppMain::CreateScene), so they are known before the first window opens. InstallDump() adds
// the "samples" section to the state dump (the diary of SampleEvents, the loading overlay's
// waiting callers, the open message dialog, the key-table answers, the open child's panel
// scale and the state of the open sample lists); the sample main window installs it when it
// first shows. Both may run again harmlessly. Main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

class SampleScreens {
public:
    static void Register();
    static void InstallDump();
    // Shows SampleMainWindow as the first main window: the menu that start-up opened in the
    // same frame is replaced and dropped from the history, so back navigation never leaves
    // the samples.
    static void ShowAtStart();
    static nlohmann::json DumpState();
};

}  // namespace game

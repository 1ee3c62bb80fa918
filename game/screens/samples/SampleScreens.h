// SampleScreens: sets up the sample screen set that `zestwick --sample` shows instead of the
// game's menu: registers the sample window classes with the component factory and adds the
// "samples" section to the state dump (the diary of SampleEvents, the loading overlay's
// waiting callers, the open message dialog, the key-table answers, the open child's panel
// scale and the state of the open sample lists). Idempotent. Main thread only.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

class SampleScreens {
public:
    static void Register();
    // Shows SampleMainWindow as the first main window: the menu that start-up opened in the
    // same frame is replaced and dropped from the history, so back navigation never leaves
    // the samples.
    static void ShowAtStart();
    static nlohmann::json DumpState();
};

}  // namespace game

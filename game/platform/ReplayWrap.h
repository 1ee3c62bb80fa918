// ReplayWrap: the bridge to the device's screen recorder. This platform has none: nothing is
// available, Prepare and Start answer false at once, Stop and ShowWindow leave a ReplayBase
// waiting for an answer that never comes, and TryDiscard does nothing.
// Main thread only; all static.
#pragma once
#include "ui/UITools.h"

namespace game {

class ReplayWrap {
public:
    using BoolCallback = UITools::BoolCallback;

    static void Prepare(BoolCallback cb);
    static void Start(BoolCallback cb);
    static void Stop(BoolCallback cb);
    static void ShowWindow(BoolCallback cb);
    static void TryDiscard();

    static bool CanUseReplay();
    static bool ReplayRecordAvailable();
    static bool ReplayIsReplayPreparing();
    static int ReplayPrepareErrorLog();
    static int ReplayState();
};

}  // namespace game

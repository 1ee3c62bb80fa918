// ReplayWrap: the bridge to the screen recorder (the engine's Recorder on this desktop build).
// Prepare answers whether a recording could start (an H.264 encoder and a writable folder with
// room; the reason of a no is logged once by the recorder); Start starts one, with a sound
// track when the game's sound is on; Stop leaves a ReplayBase waiting until the file is
// finished and answers whether it was; ShowWindow opens the player the composition root
// installed (SetPlayer) on the last recording and answers true once the player has watched and
// closed it (false at once without a recording or a player). TryDiscard deletes the last
// recording when nobody watched it. The queries tell the recorder's state as it is.
// Main thread only; all static.
#pragma once
#include <functional>
#include <string>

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

    // The recorder and its folder are usable.
    static bool CanUseReplay();
    // This machine can record at all (the record button is offered); asks nothing of the disk.
    static bool RecordingOffered();
    // A finished recording of the last run is there to watch.
    static bool ReplayRecordAvailable();
    // A recording is being finished (encoded to its end and written).
    static bool ReplayIsReplayPreparing();
    // Why the recorder last refused: 0 no problem, 1 no encoder, 2 folder not writable,
    // 3 not enough space, 4 already recording.
    static int ReplayPrepareErrorLog();
    // The player's short text for a ReplayPrepareErrorLog code (empty for 0).
    static std::string ProblemText(int problem);
    // 0 idle, 1 recording, 2 finishing a file.
    static int ReplayState();

    // This build's player: opens a screen playing `file`; `closed(watched)` when it closes.
    using PlayerOpener = std::function<void(const std::string& file, BoolCallback closed)>;
    static void SetPlayer(PlayerOpener opener);
    // The last finished recording's file (empty when none), whether it was watched.
    static const std::string& RecordPath();
    static bool Watched();
    // Whether the player opened by ShowWindow is still open (ReplayBase's show step asks).
    static bool PlayerOpen();
    static void Reset();  // tests
};

}  // namespace game

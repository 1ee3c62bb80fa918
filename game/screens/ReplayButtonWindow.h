// ReplayButtonWindow: the floating screen-recording button, a static window. Record arms a
// recording once the recorder is ready; the red mark disarms it; ShowStart starts an armed
// recording and hides the button, ShowOver stops it and offers the watch button once the file
// is finished; a recording that cannot arm or start says why in the message dialog. The
// playing screen opens it (ShowInit), a new game calls ShowStart, the game-over panel ShowOver,
// leaving the playing screen ShowExit. Where nothing can record (ReplayWrap::RecordingOffered)
// the button never shows. Its state is the dump's "replay" section.
// Template "UI/ReplayButtonWindow": button (the whole control), btnRecord, spRecording, btnPlay.
// Main thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class ReplayButtonWindow : public engine::Cloneable<ReplayButtonWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "ReplayButtonWindow";
    static engine::Handle<ReplayButtonWindow> Instance;
    static bool isReplay;

    engine::Node* button = nullptr;
    engine::Node* btnRecord = nullptr;
    engine::Node* spRecording = nullptr;
    engine::Node* btnPlay = nullptr;
    // This build's own: a small "REC" mark that shows while the recording the player armed runs
    // (the button itself hides during a run).
    engine::Node* spLive = nullptr;

    static ReplayButtonWindow* Show();
    static void Close();
    static void ShowInit();
    static void TryShow();
    static void Hide();
    static void ShowStart(Callback callback);
    static void ShowOver();
    static void ShowExit();

    void OnShow() override;
    void OnClose() override;
    void update(float dt) override;

    static void describe(engine::ClassInfo<ReplayButtonWindow>& c);

private:
    static void installDump();
    static void TellProblem();
    static void OnPrepare(bool ok);
    static void OnStart(bool ok, const Callback& callback);
    static void OnStop(bool ok);
    static void OnShowWindow(bool ok);
};

}  // namespace game

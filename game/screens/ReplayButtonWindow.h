// ReplayButtonWindow: the floating screen-recording button, a static window. Record arms a
// recording once the recorder is ready; the red mark disarms it; ShowStart starts an armed
// recording and hides the button, ShowOver stops it and offers the watch button. On this
// platform the recorder is never ready, so a press on record only logs "Replay prepare, False";
// no screen of the game opens this window.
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

    static void describe(engine::ClassInfo<ReplayButtonWindow>& c);

private:
    static void OnPrepare(bool ok);
    static void OnStart(bool ok, const Callback& callback);
    static void OnStop(bool ok);
    static void OnShowWindow(bool ok);
};

}  // namespace game

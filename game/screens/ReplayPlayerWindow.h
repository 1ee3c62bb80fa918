// ReplayPlayerWindow: plays a recording back in the game: the video as a picture (with its
// sound), play/pause, a progress bar, close, "Show in folder" (the recordings folder, through
// the engine's safe folder opener), "Copy path" (the file's path to the clipboard) and share (a
// link share of the store page whose request carries the recording's path). It opens
// playing; the back key and close end it. Watched means it played to its end or at least a
// second of it. A file it cannot play shows the reason and no picture box. Opened by
// ReplayWrap::ShowWindow through the player the root installs.
// Template "UI/ReplayPlayerWindow": spVideo (Image), spProgress (filled Image), btnPlay,
// spPlayIcon, spPauseIcon, labelTime, labelStatus; handlers callPlayPause, callClose,
// callShowFolder, callCopyPath, callShare. Lifecycle: update (play time, unscaled).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "ui/UITools.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
class VideoPlayer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ReplayPlayerWindow : public engine::Cloneable<ReplayPlayerWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "ReplayPlayerWindow";
    static engine::Handle<ReplayPlayerWindow> Instance;

    engine::ui::Image* spVideo = nullptr;
    engine::ui::Image* spProgress = nullptr;
    engine::Node* btnPlay = nullptr;
    engine::Node* spPlayIcon = nullptr;
    engine::Node* spPauseIcon = nullptr;
    engine::ui::Text* labelTime = nullptr;
    engine::ui::Text* labelStatus = nullptr;

    std::string file;
    UITools::BoolCallback onClosed;

    ReplayPlayerWindow();
    ReplayPlayerWindow(const ReplayPlayerWindow& other);
    ~ReplayPlayerWindow() override;

    static ReplayPlayerWindow* Show(const std::string& file, UITools::BoolCallback closed);
    static void Close();
    // The class registry's Show: the last recording, or the file given.
    static UIWindow* ShowFromClass();
    static UIWindow* ShowFromClass(std::string_view file);

    void callPlayPause();
    void callClose();
    void callShowFolder();
    void callCopyPath();
    void callShare();

    void OnShow() override;
    void OnClose() override;
    void update(float dt) override;

    static void describe(engine::ClassInfo<ReplayPlayerWindow>& c);

    // The time label's form of a play time or length: m:ss, h:mm:ss from an hour, at most
    // 99:59:59; a length the file cannot tell (negative, not a number) shows as 0:00.
    static std::string clockText(double seconds);

private:
    void redraw();
    std::string absolutePath() const;
    std::unique_ptr<engine::VideoPlayer> m_player;
    bool m_watched = false;
    bool m_backRegistered = false;
};

}  // namespace game

/*
 * Plays a recorded video in a child window and tells the opener whether it was watched. Show
 * creates the window and stores the file and the callback, then OnShow opens the player, fits the
 * picture and starts playback. While the video plays, update advances it and notes when enough has
 * been seen, and redraw copies the player's state to the icons, the bar and the clock. The back
 * key and Close both end in callClose, which closes the window and then hands the watched flag to
 * the callback.
 */
#include "screens/ReplayPlayerWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "content/GameLocalizationWrap.h"
#include "core/BackKeyManager.h"
#include "core/Logs.h"
#include "engine/Automation.h"
#include "engine/Clipboard.h"
#include "screens/Links.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ReplayWrap.h"
#include "platform/ShareWrap.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "replay";
// Compared with the playback position, not with the time the window has been open, so a paused
// video gets no nearer to it.
constexpr double kWatchedSeconds = 1.0;

}  // namespace

// Set by Show and cleared by callClose, but only if it still points at the window being closed.
engine::Handle<ReplayPlayerWindow> ReplayPlayerWindow::Instance;

ReplayPlayerWindow::ReplayPlayerWindow() = default;
// A copy (a template's clone) plays nothing yet: players are not shared.
ReplayPlayerWindow::ReplayPlayerWindow(const ReplayPlayerWindow& other)
    : engine::Cloneable<ReplayPlayerWindow, UIWindow>(other),
      spVideo(other.spVideo),
      spProgress(other.spProgress),
      btnPlay(other.btnPlay),
      spPlayIcon(other.spPlayIcon),
      spPauseIcon(other.spPauseIcon),
      labelTime(other.labelTime),
      labelStatus(other.labelStatus) {}
// Defined here because the header only forward-declares engine::VideoPlayer, and destroying the
// unique_ptr needs the complete type.
ReplayPlayerWindow::~ReplayPlayerWindow() = default;

void ReplayPlayerWindow::describe(engine::ClassInfo<ReplayPlayerWindow>& c) {
    c.base<UIWindow>();
    c.field("spVideo", &ReplayPlayerWindow::spVideo);
    c.field("spProgress", &ReplayPlayerWindow::spProgress);
    c.field("btnPlay", &ReplayPlayerWindow::btnPlay);
    c.field("spPlayIcon", &ReplayPlayerWindow::spPlayIcon);
    c.field("spPauseIcon", &ReplayPlayerWindow::spPauseIcon);
    c.field("labelTime", &ReplayPlayerWindow::labelTime);
    c.field("labelStatus", &ReplayPlayerWindow::labelStatus);
    c.handler("callPlayPause", &ReplayPlayerWindow::callPlayPause);
    c.handler("callClose", &ReplayPlayerWindow::callClose);
    c.handler("callShowFolder", &ReplayPlayerWindow::callShowFolder);
    c.handler("callCopyPath", &ReplayPlayerWindow::callCopyPath);
    c.handler("callShare", &ReplayPlayerWindow::callShare);
}

ReplayPlayerWindow* ReplayPlayerWindow::Show(const std::string& file, UITools::BoolCallback closed) {
    if (!UIRoot::root) return nullptr;
    ReplayPlayerWindow* w = UIRoot::root->createInstance<ReplayPlayerWindow>();
    // Assigned before the null check, so a failed creation leaves no older window behind in
    // Instance.
    Instance = w;
    if (!w) {
        if (closed) closed(false);
        return nullptr;
    }
    // Must be set before the window is shown, since OnShow opens this file.
    w->file = file;
    w->onClosed = std::move(closed);
    // The section looks Instance up each time it runs instead of capturing w, so after the window
    // has closed it reports "open" as false and leaves the other entries out.
    engine::automation::setDumpSection("player", [] {
        nlohmann::json j;
        ReplayPlayerWindow* p = Instance.get();
        j["open"] = p != nullptr;
        if (p && p->m_player) {
            j["file"] = p->file;
            j["playing"] = p->m_player->playing();
            j["position"] = p->m_player->position();
            j["duration"] = p->m_player->duration();
            j["pictures"] = p->m_player->picturesShown();
            j["size"] = {p->m_player->width(), p->m_player->height()};
            j["progress"] = p->spProgress ? p->spProgress->fillAmount() : 0.0f;
            j["video"] = p->spVideo && p->spVideo->node()->activeInHierarchy();
        }
        return j;
    });
    return UIRoot::root->showChildWindow(w);
}

UIWindow* ReplayPlayerWindow::ShowFromClass() {
    return Show(ReplayWrap::RecordPath(), nullptr);
}

UIWindow* ReplayPlayerWindow::ShowFromClass(std::string_view file) {
    return Show(std::string(file), nullptr);
}

// Goes through callClose rather than closing directly, so the callback still gets its answer.
void ReplayPlayerWindow::Close() {
    if (ReplayPlayerWindow* w = Instance.get()) w->callClose();
}

// A file that will not open does not close the window: the status label gives the reason, and the
// back key and redraw are set up in both cases.
void ReplayPlayerWindow::OnShow() {
    m_player = std::make_unique<engine::VideoPlayer>("replay");
    std::string error;
    if (!m_player->open(file, error)) {
        Logs::In(kModule).warn("cannot play the recording: " + error);
        if (labelStatus) labelStatus->setText(GameLocalizationWrap::Get("ReplayCannotPlay"));
        // Without a picture the video's box would show as a plain white panel.
        if (spVideo) spVideo->node()->setActive(false);
    } else {
        if (spVideo) {
            spVideo->setSprite(m_player->spriteName());
            // The picture keeps its shape inside the box the template gives it.
            if (auto* rt = spVideo->node()->getComponent<engine::ui::RectTransform>()) {
                // Shrinks one side of the box to the video's shape. In a 400x300 box (ratio 1.33)
                // a 1920x1080 video (1.78) keeps the width and gets height 400 / 1.78 = 225, while
                // a 1080x1920 video (0.56) keeps the height and gets width 300 * 0.5625 = 168.75.
                const engine::Vec2 box = rt->sizeDelta();
                // The max keeps a reported height of 0 from dividing by zero.
                const float aspect = static_cast<float>(m_player->width()) / std::max(1, m_player->height());
                engine::Vec2 size = box;
                if (box.x / box.y > aspect)
                    size.x = box.y * aspect;
                else
                    size.y = box.x / aspect;
                rt->setSizeDelta(size);
            }
        }
        if (labelStatus) labelStatus->setText(std::filesystem::path(file).filename().string());
        m_player->play();
    }
    // The back event outlives this call, so it holds a handle and checks it instead of keeping a
    // bare this.
    engine::Handle<ReplayPlayerWindow> self(this);
    BackKeyManager::registerBackEvent([self] {
        if (auto* w = self.get()) w->callClose();
    });
    m_backRegistered = true;
    redraw();
}

void ReplayPlayerWindow::OnClose() {
    // unregisterBackEvent is not told which event to drop, so the flag makes sure it is called
    // once for each registration made in OnShow.
    if (m_backRegistered) BackKeyManager::unregisterBackEvent();
    m_backRegistered = false;
    if (m_player) m_player->close();
}

void ReplayPlayerWindow::update(float) {
    // Nothing is redrawn while paused, which is why callPlayPause calls redraw itself.
    if (!m_player || !m_player->playing()) return;
    // Play time follows the frame's real time, whatever the game's time scale is.
    m_player->update(engine::FrameLoop::time().unscaledDt);
    // The ended test lets a recording shorter than a second count as watched. Once set, the flag
    // stays set for the life of the window.
    if (m_player->position() >= kWatchedSeconds || m_player->ended()) m_watched = true;
    redraw();
}

// m:ss, h:mm:ss from an hour; a file may claim any length (or none), so the clock stops at
// 99:59:59 and counts a length it cannot tell as 0.
std::string ReplayPlayerWindow::clockText(double seconds) {
    constexpr double kLongest = 99 * 3600 + 59 * 60 + 59;
    // The finite test comes first because clamp lets a NaN through and converting one to int is
    // undefined. Infinity also gives 0, not the longest time. Fractions are cut off, so 59.9 shows
    // as 0:59.
    const int s = std::isfinite(seconds) ? static_cast<int>(std::clamp(seconds, 0.0, kLongest)) : 0;
    char buf[16];
    // 3725 seconds gives 1, 62 % 60 = 2 and 5, so "1:02:05"; 125 seconds gives "2:05". The longest
    // text, "99:59:59", fits the buffer with its terminator.
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

void ReplayPlayerWindow::redraw() {
    const bool playing = m_player && m_player->playing();
    if (spPlayIcon) spPlayIcon->setActive(!playing);
    if (spPauseIcon) spPauseIcon->setActive(playing);
    const double duration = m_player ? m_player->duration() : 0;
    const double position = m_player ? m_player->position() : 0;
    // A duration of 0 gives an empty bar instead of a division by zero; 30 of 120 seconds fills it
    // to 0.25.
    if (spProgress) spProgress->setFillAmount(duration > 0 ? static_cast<float>(position / duration) : 0.0f);
    if (labelTime) labelTime->setText(clockText(position) + " / " + clockText(duration));
}

void ReplayPlayerWindow::callPlayPause() {
    if (!m_player) return;
    if (m_player->playing())
        m_player->pause();
    else
        m_player->play();
    redraw();
}

// Everything needed after closeWindow is copied to locals first, so no member is touched once the
// window may be gone. Clearing onClosed beforehand means a second close cannot report twice.
void ReplayPlayerWindow::callClose() {
    const UITools::BoolCallback closed = onClosed;
    onClosed = nullptr;
    const bool watched = m_watched;
    // A later Show may have put another window in Instance, and closing this one must not clear
    // that.
    const bool current = Instance.get() == this;
    if (UIRoot::root) UIRoot::root->closeWindow(this);
    if (current) Instance = nullptr;
    // Runs last, after Instance is cleared, so a callback that opens a new player does not have
    // its Instance wiped.
    if (closed) closed(watched);
}

void ReplayPlayerWindow::callShowFolder() {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    // A bare file name such as "run.mp4" has an empty parent path, so the current folder is used.
    Links::ShowFolder(folder.empty() ? "." : folder);
}

// Resolves a relative path against the working directory. The error_code overload reports failure
// through ec, and the path is then returned as it was stored.
std::string ReplayPlayerWindow::absolutePath() const {
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(file, ec);
    return ec ? file : abs.string();
}

void ReplayPlayerWindow::callCopyPath() {
    engine::Clipboard::set(absolutePath());
    if (labelStatus) labelStatus->setText(GameLocalizationWrap::Get("ReplayPathCopied"));
}

void ReplayPlayerWindow::callShare() {
    // The store page, so whoever gets the run can play too, with the video attached.
    ShareObject share;
    share.type = ShareObject::ShareType::URL;
    share.url = BuildSettings::STORE_LINK;
    share.text = GameLocalizationWrap::Get("ReplayShareText");
    // With no file the share carries just the link and the text.
    if (!file.empty()) share.filePath = absolutePath();
    // A failed share reaches its caller: this button says so and the player stays.
    try {
        ShareWrap::ShareCommon(share);
        // Placed after the call inside the try, so an exception skips it and the failure text is
        // set instead.
        if (labelStatus) labelStatus->setText(GameLocalizationWrap::Get("ReplayShared"));
    } catch (const std::exception& e) {
        Logs::In(kModule).warn(std::string("cannot share the recording: ") + e.what());
        if (labelStatus) labelStatus->setText(GameLocalizationWrap::Get("ReplayShareFailed"));
    }
}

}  // namespace game

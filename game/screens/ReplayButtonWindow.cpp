#include "screens/ReplayButtonWindow.h"

#include <nlohmann/json.hpp>

#include "core/Logs.h"
#include "engine/Automation.h"
#include "engine/Node.h"
#include "engine/Recorder.h"
#include "platform/ReplayWrap.h"
#include "screens/DialogWindow.h"
#include "screens/LoadingWindow.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "replay";

const char* boolText(bool b) {
    return b ? "True" : "False";
}

// Accepts null, so a node the template leaves unset is skipped.
void setShown(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}

}  // namespace

engine::Handle<ReplayButtonWindow> ReplayButtonWindow::Instance;
bool ReplayButtonWindow::isReplay = false;

void ReplayButtonWindow::describe(engine::ClassInfo<ReplayButtonWindow>& c) {
    c.base<UIWindow>();
    c.field("button", &ReplayButtonWindow::button);
    c.field("btnRecord", &ReplayButtonWindow::btnRecord);
    c.field("spRecording", &ReplayButtonWindow::spRecording);
    c.field("btnPlay", &ReplayButtonWindow::btnPlay);
    c.field("spLive", &ReplayButtonWindow::spLive);
}

void ReplayButtonWindow::installDump() {
    engine::automation::setDumpSection("replay", [] {
        auto shown = [](engine::Node* n) { return n && n->activeInHierarchy(); };
        nlohmann::json j;
        ReplayButtonWindow* w = Instance.get();
        j["isReplay"] = isReplay;
        j["open"] = w != nullptr;
        j["button"] = w && shown(w->button);
        j["btnRecord"] = w && shown(w->btnRecord);
        j["spRecording"] = w && shown(w->spRecording);
        j["btnPlay"] = w && shown(w->btnPlay);
        j["live"] = w && shown(w->spLive);
        j["state"] = ReplayWrap::ReplayState();
        j["available"] = ReplayWrap::ReplayRecordAvailable();
        j["offered"] = ReplayWrap::RecordingOffered();
        j["file"] = ReplayWrap::RecordPath();
        j["watched"] = ReplayWrap::Watched();
        j["problem"] = ReplayWrap::ReplayPrepareErrorLog();
        const engine::RecorderStats stats = engine::Recorder::stats();
        j["framesTaken"] = stats.framesTaken;
        j["framesDropped"] = stats.framesDropped;
        return j;
    });
}

ReplayButtonWindow* ReplayButtonWindow::Show() {
    // Installed before the root check, so the section exists even when the window cannot open.
    installDump();
    if (!UIRoot::root) {
        Logs::In(kModule).error("no window manager: the record button cannot open");
        return nullptr;
    }
    ReplayButtonWindow* w = UIRoot::root->createInstance<ReplayButtonWindow>();
    Instance = w;
    if (!w) return nullptr;
    return UIRoot::root->showStaticWindow(w);
}

void ReplayButtonWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void ReplayButtonWindow::OnShow() {
    UITools::setOnClick(btnRecord, [] { ReplayWrap::Prepare([](bool ok) { OnPrepare(ok); }); });
    engine::Handle<ReplayButtonWindow> self(this);
    // Disarming changes just the flag and the two nodes. ReplayWrap gets no call; the next
    // ShowStart finds isReplay false and skips the start.
    UITools::setOnClick(spRecording, [self] {
        isReplay = false;
        if (ReplayButtonWindow* w = self.get()) {
            setShown(w->btnRecord, true);
            setShown(w->spRecording, false);
        }
    });
    UITools::setOnClick(btnPlay, [] {
        // The player covers the screen; the floating button waits under it.
        Hide();
        // Stays up until OnShowWindow closes it, whether the player succeeded or not.
        LoadingWindow::Show();
        ReplayWrap::ShowWindow([](bool ok) { OnShowWindow(ok); });
    });
}

void ReplayButtonWindow::OnClose() {
    isReplay = false;
}

void ReplayButtonWindow::update(float) {
    // Only the run the player armed: a whole-run recording (--record, the demo) keeps its
    // pictures clean.
    const bool live = isReplay && ReplayWrap::ReplayState() == 1;
    // Compared first, so setActive runs when the mark has to change and not on every frame.
    if (spLive && spLive->activeSelf() != live) spLive->setActive(live);
}

// Creates no window. With Instance empty this just clears the flag, so Show has to come first.
void ReplayButtonWindow::ShowInit() {
    isReplay = false;
    TryShow();
    if (ReplayButtonWindow* w = Instance.get()) {
        setShown(w->btnRecord, true);
        setShown(w->spRecording, false);
        setShown(w->btnPlay, false);
    }
}

void ReplayButtonWindow::TryShow() {
    ReplayButtonWindow* w = Instance.get();
    if (!w) return;
    // Where nothing can record (a browser without a recorder, an install without the video
    // codecs) there is no button to offer, over the playfield or above a game-over prompt.
    if (!ReplayWrap::RecordingOffered()) {
        setShown(w->button, false);
        return;
    }
    setShown(w->button, true);
    // Over what is open now (the game-over panel); what opens later (a dialog) covers it.
    w->node()->setAsLastSibling();
}

void ReplayButtonWindow::Hide() {
    if (ReplayButtonWindow* w = Instance.get()) setShown(w->button, false);
}

void ReplayButtonWindow::ShowStart(Callback callback) {
    // Without an armed recording no start answer comes, so the callback does not run then.
    if (isReplay) ReplayWrap::Start([callback](bool ok) { OnStart(ok, callback); });
    Hide();
}

void ReplayButtonWindow::ShowOver() {
    if (isReplay) ReplayWrap::Stop([](bool ok) { OnStop(ok); });
}

// Tests the recorder's state and not isReplay, so a running recording that was not armed here is
// stopped too. It passes no callback, since the window closes next and has no watch button to
// offer.
void ReplayButtonWindow::ShowExit() {
    // Leaving mid-run ends its recording too; the file is kept like any other.
    if (ReplayWrap::ReplayState() == 1) ReplayWrap::Stop(nullptr);
    Close();
}

// A press on record that comes to nothing says why, not only in the log.
void ReplayButtonWindow::TellProblem() {
    const std::string why = ReplayWrap::ProblemText(ReplayWrap::ReplayPrepareErrorLog());
    DialogWindow::Show(why.empty() ? "The recording could not start" : why);
}

void ReplayButtonWindow::OnPrepare(bool ok) {
    Logs::In(kModule).debug(std::string("Replay prepare, ") + boolText(ok));
    if (!ok) {
        isReplay = false;
        TellProblem();
        return;
    }
    isReplay = true;
    if (ReplayButtonWindow* w = Instance.get()) {
        setShown(w->btnRecord, false);
        setShown(w->spRecording, true);
    }
}

void ReplayButtonWindow::OnStart(bool ok, const Callback& callback) {
    Logs::In(kModule).debug(std::string("Replay start, ") + boolText(ok));
    if (!ok) {
        isReplay = false;
        TellProblem();
    }
    if (callback) callback();
}

void ReplayButtonWindow::OnStop(bool ok) {
    Logs::In(kModule).debug(std::string("Replay stop, ") + boolText(ok));
    // After a failed stop the button stays as ShowStart left it, hidden, and there is nothing to
    // watch.
    if (!ok) return;
    TryShow();
    if (ReplayButtonWindow* w = Instance.get()) {
        setShown(w->btnRecord, false);
        setShown(w->spRecording, false);
        setShown(w->btnPlay, true);
    }
}

void ReplayButtonWindow::OnShowWindow(bool ok) {
    Logs::In(kModule).debug(std::string("Replay show window, ") + boolText(ok));
    LoadingWindow::Close();
    TryShow();
}

}  // namespace game

/*
 * Each handler named in describe() starts one framework action: another window, a message, or
 * calls on the loading overlay. Results leave by three routes: entries in SampleEvents, the static
 * keyAnswers, and the labels. OnShow() looks up the keys and writes the first count; from then on
 * update() follows LoadingWindow::loadCount, which moves when the closes delayed by the loading
 * handlers run. A label may be null, so each is tested before its text is set.
 */
#include "SampleMainWindow.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/InvokeFunc.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "screens/DialogWindow.h"
#include "screens/LoadingWindow.h"
#include "SampleChildWindow.h"
#include "SampleEvents.h"
#include "SampleLazyListWindow.h"
#include "SamplePoolListWindow.h"
#include "SampleScreens.h"
#include "SampleSecondWindow.h"
#include "SampleStaticWindow.h"
#include "ui/ControllerTable.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleMainWindow> SampleMainWindow::Instance;
// Static, so SampleScreens::DumpState() can read it with no window open. It starts as an empty
// object, so a dump taken before the first show has {} here and not null.
nlohmann::json SampleMainWindow::keyAnswers = nlohmann::json::object();

// The quoted names are the link to the template, so renaming one here means renaming it there too.
void SampleMainWindow::describe(engine::ClassInfo<SampleMainWindow>& c) {
    c.base<UIWindow>();
    c.field("labelLoading", &SampleMainWindow::labelLoading);
    c.field("labelKeys", &SampleMainWindow::labelKeys);
    c.field("labelResult", &SampleMainWindow::labelResult);
    c.handler("openChild", &SampleMainWindow::openChild);
    c.handler("openSecond", &SampleMainWindow::openSecond);
    c.handler("openStatic", &SampleMainWindow::openStatic);
    c.handler("openAlert", &SampleMainWindow::openAlert);
    c.handler("openConfirm", &SampleMainWindow::openConfirm);
    c.handler("openTwoAlerts", &SampleMainWindow::openTwoAlerts);
    c.handler("openLoading", &SampleMainWindow::openLoading);
    c.handler("openLoadingTwice", &SampleMainWindow::openLoadingTwice);
    c.handler("strayLoadingClose", &SampleMainWindow::strayLoadingClose);
    c.handler("openLazyList", &SampleMainWindow::openLazyList);
    c.handler("openPoolList", &SampleMainWindow::openPoolList);
}

SampleMainWindow* SampleMainWindow::Show() {
    // Installed before the window is made, so the dump has its "samples" section even if no window
    // comes back.
    SampleScreens::InstallDump();
    return UIRoot::showMainInstance(Instance, "samples", "the sample window");
}

void SampleMainWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleMainWindow::OnShow() {
    SampleEvents::Add("SampleMainWindow.OnShow");
    lookUpKeys();
    // Writes the count at once instead of waiting for the next frame. m_shownCount starts at -1,
    // so a first count of 0 still differs and is drawn.
    update(0);
}

void SampleMainWindow::OnClose() {
    SampleEvents::Add("SampleMainWindow.OnClose");
}

void SampleMainWindow::update(float) {
    // Redrawn only on a change: the count moves when the timed closes run.
    if (!labelLoading || m_shownCount == LoadingWindow::loadCount) return;
    m_shownCount = LoadingWindow::loadCount;
    labelLoading->setText("Waiting callers: " + std::to_string(m_shownCount));
}

// Asks the same tables in two ways: GetObject() starts from the window's root node, while
// GetValue() is called on the table of Frame/Info/Keys itself. A missing node or table gives a
// null answer, not a failure.
void SampleMainWindow::lookUpKeys() {
    auto nameOf = [](engine::Node* n) { return n ? nlohmann::json(n->name()) : nlohmann::json(); };
    engine::Node* sub = node()->find("Frame/Info/Keys");
    ControllerTable* subTable = sub ? sub->getComponent<ControllerTable>() : nullptr;
    keyAnswers = nlohmann::json::object();
    keyAnswers["title"] = nameOf(ControllerTable::GetObject(node(), "title"));
    keyAnswers["sub:b"] = nameOf(ControllerTable::GetObject(node(), "sub:b"));
    keyAnswers["ghost"] = nameOf(ControllerTable::GetObject(node(), "ghost"));
    // The named table shares the root's map, so it only knows its keys by their prefixed form.
    keyAnswers["sub b"] = nameOf(subTable ? subTable->GetValue("b") : nullptr);
    keyAnswers["sub sub:b"] = nameOf(subTable ? subTable->GetValue("sub:b") : nullptr);
    // The answers are already stored by now, so the dump has them even without the label.
    if (!labelKeys) return;
    std::string text;
    // A json object iterates in key order, not in the order of the assignments above: ghost, sub
    // b, sub sub:b, sub:b, title. The null test must come first, since get<std::string>() throws
    // on a null value.
    for (const auto& [key, answer] : keyAnswers.items()) {
        if (!text.empty()) text += "   ";
        text += key + " = " + (answer.is_null() ? std::string("none") : answer.get<std::string>());
    }
    labelKeys->setText(text);
}

void SampleMainWindow::showResult(const std::string& text) {
    if (labelResult) labelResult->setText(text);
}

void SampleMainWindow::openChild() {
    SampleChildWindow* w = SampleChildWindow::Show();
    if (!w) return;
    // Added twice on purpose: a close callback given twice runs twice, both before OnClose.
    const Callback note = [] { SampleEvents::Add("SampleChildWindow.closeCallback"); };
    w->AddOnCloseFunc(note);
    w->AddOnCloseFunc(note);
}

void SampleMainWindow::openSecond() {
    SampleSecondWindow::Show();
}

void SampleMainWindow::openStatic() {
    SampleStaticWindow::Show();
}

void SampleMainWindow::openAlert() {
    // The callback holds a handle and not `this`, because the answer can come after this window is
    // gone. get() is then null and only the event is written.
    engine::Handle<SampleMainWindow> self(this);
    DialogWindow::Show("Your progress is saved on this device.", [self] {
        SampleEvents::Add("alert.ok");
        if (auto* w = self.get()) w->showResult("Last answer: OK");
    });
}

void SampleMainWindow::openConfirm() {
    // Both answers share the pattern of openAlert(): the event goes in before the window is looked
    // up, so the diary has the answer whether or not a label can show it.
    engine::Handle<SampleMainWindow> self(this);
    DialogWindow::Show(
        "Spend 100 coins to unlock a random knife?",
        [self] {
            SampleEvents::Add("confirm.ok");
            if (auto* w = self.get()) w->showResult("Last answer: OK");
        },
        [self] {
            SampleEvents::Add("confirm.cancel");
            if (auto* w = self.get()) w->showResult("Last answer: Cancel");
        });
}

// Neither call waits for an answer. The separate event names make the order visible: answering the
// top message first writes second.ok before first.ok.
void SampleMainWindow::openTwoAlerts() {
    DialogWindow::Show("First message: it stays below.", [] { SampleEvents::Add("first.ok"); });
    DialogWindow::Show("Second message: it opens on top.", [] { SampleEvents::Add("second.ok"); });
}

void SampleMainWindow::openLoading() {
    LoadingWindow::Show();
    InvokeFunc::AddInvokeFunc(kFirstWaitSeconds, [] { LoadingWindow::Close(); });
}

void SampleMainWindow::openLoadingTwice() {
    // Two callers wait at once; the overlay stays until the second one is done.
    LoadingWindow::Show();
    LoadingWindow::Show();
    // Every Show() has its own delayed Close(). Starting with nobody waiting, the count is 2, then
    // 1 after the first second and 0 after two.
    InvokeFunc::AddInvokeFunc(kFirstWaitSeconds, [] { LoadingWindow::Close(); });
    InvokeFunc::AddInvokeFunc(kSecondWaitSeconds, [] { LoadingWindow::Close(); });
}

// A Close() with no Show() of its own. The call names no caller, so while openLoading() is waiting
// it looks the same as that caller's own close.
void SampleMainWindow::strayLoadingClose() {
    LoadingWindow::Close();
}

void SampleMainWindow::openLazyList() {
    SampleLazyListWindow::Show();
}

void SampleMainWindow::openPoolList() {
    SamplePoolListWindow::Show();
}

}  // namespace game

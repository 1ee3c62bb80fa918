/*
 * Makes the sample window classes known, opens the first window and builds a JSON picture of the
 * set on request. Register() must run before ShowAtStart(), whose call to SampleMainWindow::Show()
 * also installs the dump section. DumpState() stores nothing: it reads static members and the
 * Instance handles at the moment of the dump.
 */
#include "SampleScreens.h"

#include <nlohmann/json.hpp>

#include "engine/Automation.h"
#include "engine/Node.h"
#include "screens/DialogWindow.h"
#include "screens/LoadingWindow.h"
#include "SampleChildWindow.h"
#include "SampleEvents.h"
#include "SampleInnerWindow.h"
#include "SampleLazyListWindow.h"
#include "SampleMainWindow.h"
#include "SamplePoolListWindow.h"
#include "SampleSecondWindow.h"
#include "SampleStaticWindow.h"
#include "ui/UIRoot.h"

namespace game {

void SampleScreens::Register() {
    UIWindow::Register<SampleMainWindow>();
    UIWindow::Register<SampleSecondWindow>();
    UIWindow::Register<SampleChildWindow>();
    UIWindow::Register<SampleInnerWindow>();
    UIWindow::Register<SampleStaticWindow>();
    UIWindow::Register<SampleLazyListWindow>();
    UIWindow::Register<SamplePoolListWindow>();
}

void SampleScreens::InstallDump() {
    engine::automation::setDumpSection("samples", [] { return DumpState(); });
}

void SampleScreens::ShowAtStart() {
    SampleMainWindow* w = SampleMainWindow::Show();
    if (!w || !UIRoot::root) return;
    auto& history = UIRoot::root->windows;
    // Keeps just the last entry, the window shown above: [menu, sample] becomes [sample]. The size
    // test also guards end() - 1, which is invalid on an empty history.
    if (history.size() > 1) history.erase(history.begin(), history.end() - 1);
}

nlohmann::json SampleScreens::DumpState() {
    nlohmann::json out;
    out["events"] = SampleEvents::ToJson();
    out["loadCount"] = LoadingWindow::loadCount;
    out["keys"] = SampleMainWindow::keyAnswers;
    // Stays JSON null when no dialog is open, as do the panel scale and the lists below, so a
    // reader finds the same keys in each dump.
    nlohmann::json dialog;
    if (DialogWindow* d = DialogWindow::Instance.get()) {
        dialog["msg"] = d->msg;
        // 0 can also mean that the dialog has no OK button.
        dialog["okX"] = d->btnOk ? d->btnOk->localPosition().x : 0.0f;
        dialog["cancelShown"] = d->btnCancel && d->btnCancel->activeSelf();
    }
    out["dialog"] = dialog;
    nlohmann::json panel;
    if (SampleChildWindow* c = SampleChildWindow::Instance.get())
        if (engine::Node* p = c->node()->find("Panel")) panel = p->localScale().x;
    out["childPanelScale"] = panel;
    out["lazyList"] =
        SampleLazyListWindow::Instance ? SampleLazyListWindow::Instance->dumpState() : nlohmann::json();
    out["poolList"] =
        SamplePoolListWindow::Instance ? SamplePoolListWindow::Instance->dumpState() : nlohmann::json();
    return out;
}

}  // namespace game

/*
 * Shows the shared sample list as a child window and adds its own show and close entries to
 * SampleEvents.
 */
#include "SamplePoolListWindow.h"

#include "SampleEvents.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SamplePoolListWindow> SamplePoolListWindow::Instance;

void SamplePoolListWindow::describe(engine::ClassInfo<SamplePoolListWindow>& c) {
    c.base<SampleListWindow>();
}

SamplePoolListWindow* SamplePoolListWindow::Show() {
    return UIRoot::showChildInstance(Instance);
}

void SamplePoolListWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SamplePoolListWindow::OnShow() {
    SampleEvents::Add("SamplePoolListWindow.OnShow");
    // The base OnShow hands the entries to the list; without this call the window would open
    // unfilled.
    SampleListWindow::OnShow();
}

void SamplePoolListWindow::OnClose() {
    SampleEvents::Add("SamplePoolListWindow.OnClose");
}

}  // namespace game

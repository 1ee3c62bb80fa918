/*
 * Shows the shared sample list as a child window and adds its own show and close entries to
 * SampleEvents.
 */
#include "SampleLazyListWindow.h"

#include "SampleEvents.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleLazyListWindow> SampleLazyListWindow::Instance;

void SampleLazyListWindow::describe(engine::ClassInfo<SampleLazyListWindow>& c) {
    c.base<SampleListWindow>();
}

SampleLazyListWindow* SampleLazyListWindow::Show() {
    return UIRoot::showChildInstance(Instance);
}

void SampleLazyListWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleLazyListWindow::OnShow() {
    SampleEvents::Add("SampleLazyListWindow.OnShow");
    // The base OnShow hands the entries to the list; without this call the window would open
    // unfilled.
    SampleListWindow::OnShow();
}

void SampleLazyListWindow::OnClose() {
    SampleEvents::Add("SampleLazyListWindow.OnClose");
}

}  // namespace game

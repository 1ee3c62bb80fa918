/*
 * Opens, closes and reports one main window of the sample set. The Instance handle ties Show to
 * Close, and the two handlers registered by name lead to the child window and the main window.
 */
#include "SampleSecondWindow.h"

#include "SampleChildWindow.h"
#include "SampleEvents.h"
#include "SampleMainWindow.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleSecondWindow> SampleSecondWindow::Instance;

void SampleSecondWindow::describe(engine::ClassInfo<SampleSecondWindow>& c) {
    c.base<UIWindow>();
    c.handler("openChild", &SampleSecondWindow::openChild);
    c.handler("openMain", &SampleSecondWindow::openMain);
}

SampleSecondWindow* SampleSecondWindow::Show() {
    // Without a UI root there is nothing to open the window in, so callers must expect null.
    if (!UIRoot::root) return nullptr;
    return UIRoot::root->showWindow<SampleSecondWindow>(Instance);
}

void SampleSecondWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleSecondWindow::OnShow() {
    SampleEvents::Add("SampleSecondWindow.OnShow");
}
void SampleSecondWindow::OnClose() {
    SampleEvents::Add("SampleSecondWindow.OnClose");
}
void SampleSecondWindow::openChild() {
    SampleChildWindow::Show();
}
// Shown directly rather than through the back button: the history is searched for the class.
void SampleSecondWindow::openMain() {
    SampleMainWindow::Show();
}

}  // namespace game

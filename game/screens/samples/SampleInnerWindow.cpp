/*
 * Sample window, opened and closed through its static handle, that notes its showing and closing
 * in the SampleEvents diary and can open SampleSecondWindow on top of its own work.
 */
#include "screens/samples/SampleInnerWindow.h"

#include "screens/samples/SampleEvents.h"
#include "screens/samples/SampleSecondWindow.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleInnerWindow> SampleInnerWindow::Instance;

void SampleInnerWindow::describe(engine::ClassInfo<SampleInnerWindow>& c) {
    c.base<UIWindow>();
    // The handler is found by this string, so changing it breaks whatever refers to the old name.
    c.handler("openSecond", &SampleInnerWindow::openSecond);
    UIWindow::RegisterClass<SampleInnerWindow>("SampleInnerWindow");
}

SampleInnerWindow* SampleInnerWindow::Show() {
    return UIRoot::showChildInstance("SampleInnerWindow", Instance);
}

void SampleInnerWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleInnerWindow::OnShow() {
    SampleEvents::Add("SampleInnerWindow.OnShow");
}
void SampleInnerWindow::OnClose() {
    SampleEvents::Add("SampleInnerWindow.OnClose");
}
void SampleInnerWindow::openSecond() {
    SampleSecondWindow::Show();
}

}  // namespace game

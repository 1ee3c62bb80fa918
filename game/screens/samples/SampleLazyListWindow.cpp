/*
 * Sample list window that takes its list behaviour from SampleListWindow and adds its own diary
 * entries for showing and closing.
 */
#include "screens/samples/SampleLazyListWindow.h"

#include "screens/samples/SampleEvents.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleLazyListWindow> SampleLazyListWindow::Instance;

void SampleLazyListWindow::describe(engine::ClassInfo<SampleLazyListWindow>& c) {
    c.base<SampleListWindow>();
    UIWindow::RegisterClass<SampleLazyListWindow>("SampleLazyListWindow");
}

SampleLazyListWindow* SampleLazyListWindow::Show() {
    return UIRoot::showChildInstance("SampleLazyListWindow", Instance);
}

void SampleLazyListWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleLazyListWindow::OnShow() {
    // Noted before the base OnShow runs, so anything the base adds to the diary comes after this
    // entry.
    SampleEvents::Add("SampleLazyListWindow.OnShow");
    SampleListWindow::OnShow();
}

void SampleLazyListWindow::OnClose() {
    SampleEvents::Add("SampleLazyListWindow.OnClose");
}

}  // namespace game

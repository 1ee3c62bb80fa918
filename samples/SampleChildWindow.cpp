/*
 * Opens and closes one child window through UIRoot, using the shared Instance handle, and writes
 * each show and close to SampleEvents; a template button puts SampleInnerWindow on top of it.
 */
#include "SampleChildWindow.h"

#include "SampleEvents.h"
#include "SampleInnerWindow.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleChildWindow> SampleChildWindow::Instance;

void SampleChildWindow::describe(engine::ClassInfo<SampleChildWindow>& c) {
    c.base<UIWindow>();
    // The string is the name the handler is bound under, so it has to match the template's.
    c.handler("openInner", &SampleChildWindow::openInner);
}

SampleChildWindow* SampleChildWindow::Show() {
    return UIRoot::showChildInstance(Instance);
}

void SampleChildWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleChildWindow::OnShow() {
    SampleEvents::Add("SampleChildWindow.OnShow");
}
void SampleChildWindow::OnClose() {
    SampleEvents::Add("SampleChildWindow.OnClose");
}
void SampleChildWindow::openInner() {
    SampleInnerWindow::Show();
}

}  // namespace game

/*
 * Opens and closes a child window through UIRoot, using the shared Instance handle, and writes
 * each show and close to SampleEvents; a template button moves on to SampleSecondWindow.
 */
#include "SampleInnerWindow.h"

#include "SampleEvents.h"
#include "SampleSecondWindow.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleInnerWindow> SampleInnerWindow::Instance;

void SampleInnerWindow::describe(engine::ClassInfo<SampleInnerWindow>& c) {
    c.base<UIWindow>();
    // The string is the name the handler is bound under, so it has to match the template's.
    c.handler("openSecond", &SampleInnerWindow::openSecond);
}

SampleInnerWindow* SampleInnerWindow::Show() {
    return UIRoot::showChildInstance(Instance);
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

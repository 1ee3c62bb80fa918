/*
 * Opens one static window at a time and reports its show and close; the Instance handle decides
 * whether Show creates a window or returns the open one.
 */
#include "SampleStaticWindow.h"

#include "SampleEvents.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SampleStaticWindow> SampleStaticWindow::Instance;

void SampleStaticWindow::describe(engine::ClassInfo<SampleStaticWindow>& c) {
    c.base<UIWindow>();
    c.handler("callClose", &SampleStaticWindow::callClose);
}

SampleStaticWindow* SampleStaticWindow::Show() {
    // Tested before the root, so an open window is returned without a second one being made.
    if (Instance) return Instance.get();
    if (!UIRoot::root) return nullptr;
    Instance = UIRoot::root->showStaticWindow<SampleStaticWindow>();
    return Instance.get();
}

void SampleStaticWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SampleStaticWindow::OnShow() {
    SampleEvents::Add("SampleStaticWindow.OnShow");
}
void SampleStaticWindow::OnClose() {
    SampleEvents::Add("SampleStaticWindow.OnClose");
}

}  // namespace game

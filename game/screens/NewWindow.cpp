/*
 * Opens and closes one child window through a shared handle and, while it is shown, points the
 * back key at its close animation.
 */
#include "screens/NewWindow.h"

#include "core/BackKeyManager.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<NewWindow> NewWindow::Instance;

void NewWindow::describe(engine::ClassInfo<NewWindow>& c) {
    c.base<UIWindow>();
}

NewWindow* NewWindow::Show() {
    return UIRoot::showChildInstance(Instance);
}

void NewWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void NewWindow::OnShow() {
    engine::Handle<NewWindow> self(this);
    BackKeyManager::registerBackEvent([self] {
        if (NewWindow* w = self.get()) w->CloseAnim(nullptr, kCloseAnimTime);
    });
    m_backRegistered = true;
}

void NewWindow::OnClose() {
    // Unregistering names no handler, so the flag keeps it to one call per registration.
    if (m_backRegistered) BackKeyManager::unregisterBackEvent();
    m_backRegistered = false;
}

}  // namespace game

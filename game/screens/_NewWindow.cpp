/*
 * Window shell opened and closed through one static handle, which while shown keeps a back-key
 * action that plays its close animation and does nothing once the window is gone.
 */
#include "screens/_NewWindow.h"

#include "core/BackKeyManager.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<_NewWindow> _NewWindow::Instance;

void _NewWindow::describe(engine::ClassInfo<_NewWindow>& c) {
    c.base<UIWindow>();
    UIWindow::RegisterClass<_NewWindow>("_NewWindow");
}

_NewWindow* _NewWindow::Show() {
    return UIRoot::showChildInstance("_NewWindow", Instance);
}

void _NewWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void _NewWindow::OnShow() {
    engine::Handle<_NewWindow> self(this);
    BackKeyManager::registerBackEvent([self] {
        if (_NewWindow* w = self.get()) w->CloseAnim(nullptr, kCloseAnimTime);
    });
    m_backRegistered = true;
}

void _NewWindow::OnClose() {
    // The flag ties the unregister call to an earlier OnShow, so a repeated OnClose does not
    // unregister twice.
    if (m_backRegistered) BackKeyManager::unregisterBackEvent();
    m_backRegistered = false;
}

}  // namespace game

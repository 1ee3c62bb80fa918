/*
 * Carries a message and two callbacks from Show through the instance to the buttons. The fields
 * are filled before showChildWindow because OnShow reads msg and cancelFunc to lay the dialog out.
 * The buttons and the back key all end in Close, and a callback runs only after it.
 */
#include "screens/DialogWindow.h"

#include "core/BackKeyManager.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"
#include "ui/UITools.h"

namespace game {

engine::Handle<DialogWindow> DialogWindow::Instance;

void DialogWindow::describe(engine::ClassInfo<DialogWindow>& c) {
    c.base<UIWindow>();
    c.field("labelMsg", &DialogWindow::labelMsg);
    c.field("btnOk", &DialogWindow::btnOk);
    c.field("btnCancel", &DialogWindow::btnCancel);
    c.handler("callOk", &DialogWindow::callOk);
    c.handler("callCancel", &DialogWindow::callCancel);
}

UIWindow* DialogWindow::ShowFromClass() {
    return Show("");
}

void DialogWindow::CloseFromClass(UIWindow* window) {
    static_cast<DialogWindow*>(window)->Close();
}

DialogWindow* DialogWindow::Show(const std::string& msg, Callback okFunc, Callback cancelFunc) {
    if (!UIRoot::root) return nullptr;
    DialogWindow* w = UIRoot::root->createInstance<DialogWindow>();
    Instance = w;
    if (!w) return nullptr;
    w->msg = msg;
    w->okFunc = std::move(okFunc);
    w->cancelFunc = std::move(cancelFunc);
    return UIRoot::root->showChildWindow(w);
}

void DialogWindow::OnShow() {
    if (labelMsg) labelMsg->setText(msg);
    if (!cancelFunc) {
        if (btnCancel) btnCancel->setActive(false);
        if (btnOk) UITools::setLocalPositionX(btnOk, 0);
    }
    // The back entry holds a handle, so a press that comes after the dialog is gone does nothing.
    engine::Handle<DialogWindow> self(this);
    BackKeyManager::registerBackEvent([self] {
        if (DialogWindow* d = self.get()) d->Close();
    });
    m_backRegistered = true;
}

void DialogWindow::OnClose() {
    // Ours sits on top of the manager's entry, so it comes off first.
    if (m_backRegistered) BackKeyManager::unregisterBackEvent();
    m_backRegistered = false;
}

void DialogWindow::Close() {
    // A second dialog opened over this one has taken over Instance, so closing the lower one must
    // leave Instance alone.
    const bool current = Instance.get() == this;
    if (UIRoot::root) UIRoot::root->closeWindow(this);
    if (current) Instance = nullptr;
}

void DialogWindow::callOk() {
    // The copy keeps the callback alive after Close, when this window and its fields may be gone;
    // callCancel does the same.
    const Callback ok = okFunc;
    Close();
    if (ok) ok();
}

void DialogWindow::callCancel() {
    const Callback cancel = cancelFunc;
    Close();
    if (cancel) cancel();
}

}  // namespace game

/*
 * Adds up frame time in update and uses the sum directly as the image's alpha, so one second gives
 * full opacity. At that point it runs the callback and then closes itself.
 */
#include "screens/FadeOutWindow.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<FadeOutWindow> FadeOutWindow::Instance;

void FadeOutWindow::describe(engine::ClassInfo<FadeOutWindow>& c) {
    c.base<UIWindow>();
    c.field("sp", &FadeOutWindow::sp);
}

FadeOutWindow* FadeOutWindow::Show(Callback okFunc) {
    if (Instance) Close();
    if (!UIRoot::root) return nullptr;
    FadeOutWindow* w = UIRoot::root->createInstance<FadeOutWindow>();
    Instance = w;
    if (!w) return nullptr;
    w->okFunc = std::move(okFunc);
    return UIRoot::root->showChildWindow(w);
}

void FadeOutWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void FadeOutWindow::start() {
    if (sp) {
        engine::Color c = sp->color();
        c.a = 0.01f;
        sp->setColor(c);
    }
}

void FadeOutWindow::update(float dt) {
    dtime += dt;
    // A long frame can take dtime to 1.3, so alpha is capped at 1.
    if (sp) sp->setAlpha(std::min(dtime, 1.0f));
    if (dtime < 1.0f) return;
    // The callback may call Show, which closes this window, so a copy is run and not the field.
    const Callback ok = okFunc;
    engine::Handle<FadeOutWindow> self(this);
    if (ok) ok();
    // The callback may have started a new fade, which already closed this one.
    if (self && Instance.get() == this) Close();
}

}  // namespace game

#include "screens/LoadingWindow.h"

#include "ui/UIRoot.h"

namespace game {

engine::Handle<LoadingWindow> LoadingWindow::Instance;
int LoadingWindow::loadCount = 0;

void LoadingWindow::describe(engine::ClassInfo<LoadingWindow>& c) {
    c.base<UIWindow>();
    // Closing it with its main window ends every wait at once.
    UIWindow::RegisterClass(typeid(LoadingWindow),
                            ClassEntry{"LoadingWindow", [] { return static_cast<UIWindow*>(Show()); },
                                       [](UIWindow* w) {
                                           if (Instance.get() == w) {
                                               loadCount = 0;
                                               Close();
                                           } else {
                                               CloseDirect(w);
                                           }
                                       }});
}

LoadingWindow* LoadingWindow::Show() {
    ++loadCount;
    if (!Instance && UIRoot::root) Instance = UIRoot::root->showChildWindow<LoadingWindow>("LoadingWindow");
    return Instance.get();
}

void LoadingWindow::Close() {
    --loadCount;
    if (loadCount > 0) return;
    loadCount = 0;
    UIRoot::closeInstance(Instance);
}

}  // namespace game

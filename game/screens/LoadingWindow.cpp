/*
 * Keeps one busy overlay open while loadCount says callers are waiting, so each Show needs its own
 * Close.
 */
#include "screens/LoadingWindow.h"

#include "ui/UIRoot.h"

namespace game {

engine::Handle<LoadingWindow> LoadingWindow::Instance;
int LoadingWindow::loadCount = 0;

void LoadingWindow::describe(engine::ClassInfo<LoadingWindow>& c) {
    c.base<UIWindow>();
}

void LoadingWindow::CloseFromClass(UIWindow* window) {
    // Closing it with its main window ends every wait at once.
    if (Instance.get() == window) {
        // Close takes this 0 to -1, which is not above zero, so the window goes however many
        // callers were still waiting.
        loadCount = 0;
        Close();
    } else {
        CloseDirect(window);
    }
}

LoadingWindow* LoadingWindow::Show() {
    ++loadCount;
    if (!Instance && UIRoot::root) Instance = UIRoot::root->showChildWindow<LoadingWindow>();
    return Instance.get();
}

void LoadingWindow::Close() {
    --loadCount;
    if (loadCount > 0) return;
    loadCount = 0;
    UIRoot::closeInstance(Instance);
}

}  // namespace game

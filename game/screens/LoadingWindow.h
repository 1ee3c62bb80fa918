// LoadingWindow: a busy overlay shared by every caller that waits (a rewarded video loading,
// a recording being shown). Reference-counted: each Show adds a waiting caller and opens the
// window when none is open; each Close removes one and closes the window with the last.
// While it is open its no-op back-key entry is on top, so the back key does nothing.
// Template "UI/LoadingWindow".
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class LoadingWindow : public engine::Cloneable<LoadingWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "LoadingWindow";
    static engine::Handle<LoadingWindow> Instance;
    static int loadCount;

    static LoadingWindow* Show();
    static void Close();
    // The class registry's Close: closing the window itself ends every wait.
    static void CloseFromClass(UIWindow* window);

    static void describe(engine::ClassInfo<LoadingWindow>& c);
};

}  // namespace game

// SampleStaticWindow: the sample set's static window, a small badge that floats above every
// window and belongs to no main window: replacing the main window leaves it open, and neither
// showing nor closing it touches the back-key stack. Its own button closes it.
// Writes its OnShow and OnClose to SampleEvents. Template "UI/SampleStaticWindow".
// Main thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class SampleStaticWindow : public engine::Cloneable<SampleStaticWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "SampleStaticWindow";
    static engine::Handle<SampleStaticWindow> Instance;

    // Only one badge: a second Show while one is open returns the open one.
    static SampleStaticWindow* Show();
    static void Close();
    void callClose() { Close(); }

    void OnShow() override;
    void OnClose() override;

    static void describe(engine::ClassInfo<SampleStaticWindow>& c);
};

}  // namespace game

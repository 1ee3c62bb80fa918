// SampleSecondWindow: the sample set's second main window. Showing it replaces the current
// main window (closing its children first); its back button (BackOrClose) goes back through
// the history to a new SampleMainWindow. It can open SampleChildWindow of its own.
// Writes its OnShow and OnClose to SampleEvents. Template "UI/SampleSecondWindow".
// Main thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class SampleSecondWindow : public engine::Cloneable<SampleSecondWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "SampleSecondWindow";
    static engine::Handle<SampleSecondWindow> Instance;

    static SampleSecondWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void openChild();
    void openMain();

    static void describe(engine::ClassInfo<SampleSecondWindow>& c);
};

}  // namespace game

// SampleInnerWindow: a child window opened from another child window (SampleChildWindow). It
// still belongs to the current main window, so closing the first child leaves it open and
// replacing the main window closes both. Its buttons close it and show SampleSecondWindow
// (which replaces the main window). Writes its OnShow and OnClose to SampleEvents.
// Template "UI/SampleInnerWindow". Main thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class SampleInnerWindow : public engine::Cloneable<SampleInnerWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "SampleInnerWindow";
    static engine::Handle<SampleInnerWindow> Instance;

    static SampleInnerWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void openSecond();

    static void describe(engine::ClassInfo<SampleInnerWindow>& c);
};

}  // namespace game

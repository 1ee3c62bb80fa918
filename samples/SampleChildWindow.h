// SampleChildWindow: a child window of the sample set. Its close button plays the close
// animation (0.2 seconds); another button opens SampleInnerWindow over it, which belongs to the
// same main window. Writes its OnShow and OnClose to SampleEvents.
// Template "UI/SampleChildWindow" (the panel "Panel" carries the enter and close animations).
// Main thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class SampleChildWindow : public engine::Cloneable<SampleChildWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "SampleChildWindow";
    static engine::Handle<SampleChildWindow> Instance;

    static SampleChildWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void openInner();

    static void describe(engine::ClassInfo<SampleChildWindow>& c);
};

}  // namespace game

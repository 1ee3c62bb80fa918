// SampleLazyListWindow: a child window with the sample ranking list of 100 rows in
// lazy mode: one row per entry, each filled once it comes within 50 units of the view. The list itself is
// SampleListWindow's. Writes its OnShow and OnClose to SampleEvents. Template "UI/SampleLazyListWindow". Main
// thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "SampleListWindow.h"

namespace game {

class SampleLazyListWindow : public engine::Cloneable<SampleLazyListWindow, SampleListWindow> {
public:
    static constexpr std::string_view kClassName = "SampleLazyListWindow";
    static engine::Handle<SampleLazyListWindow> Instance;

    static SampleLazyListWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;

    static void describe(engine::ClassInfo<SampleLazyListWindow>& c);
};

}  // namespace game

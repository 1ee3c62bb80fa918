// SamplePoolListWindow: a child window with the sample ranking list of 100 rows in
// pool mode: a pool of 8 rows that move to the other end of the list and take the entries there. The list
// itself is SampleListWindow's. Writes its OnShow and OnClose to SampleEvents. Template
// "UI/SamplePoolListWindow". Main thread only.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "SampleListWindow.h"

namespace game {

class SamplePoolListWindow : public engine::Cloneable<SamplePoolListWindow, SampleListWindow> {
public:
    static constexpr std::string_view kClassName = "SamplePoolListWindow";
    static engine::Handle<SamplePoolListWindow> Instance;

    static SamplePoolListWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;

    static void describe(engine::ClassInfo<SamplePoolListWindow>& c);
};

}  // namespace game

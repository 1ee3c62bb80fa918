// SampleListWindow: the shared body of the sample list windows, a ranking-style list of 100
// rows in a ScrollViewTool. The mode is the template's: SampleLazyListWindow (one row per entry,
// each filled once it comes into view) and SamplePoolListWindow (a pool of rows that move to
// the other end as the list scrolls). It counts how often each entry was filled, and its
// buttons move the list (a page down, the end at once, a glide to the end, the top), which is
// how a headless script scrolls it. dumpState() is what the "samples" dump shows of it.
// Template parts: list (the ScrollViewTool); each row has Rank, Medal, Name and Score.
// Uses OnShow. Main thread only.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class ScrollViewTool;

class SampleListWindow : public engine::Cloneable<SampleListWindow, UIWindow> {
public:
    static constexpr int kEntries = 100;
    static constexpr int kPageRows = 5;

    ScrollViewTool* list = nullptr;

    void OnShow() override;

    void scrollPage();
    void scrollToEnd();
    void glideToEnd();
    void scrollToTop();

    // The first entry at the top of the view, and the last one that can be there.
    int topIndex() const;
    int lastTopIndex() const;
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<SampleListWindow>& c);

private:
    void fill(int index, const std::string& id, engine::Node* row);
    std::map<int, int> m_fills;  // entry index -> times its row was filled
    int m_fillCalls = 0;
};

}  // namespace game

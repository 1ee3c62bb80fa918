// The recycling scroll list with 100 entries in a view of five 100-unit rows: lazy filling in
// one-item-per-entry mode, and the pool that follows the view in pool mode.
#include <map>
#include <set>

#include "WindowTestKit.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollViewTool.h"

using namespace zwtest;
using game::ScrollViewItem;
using game::ScrollViewTool;

namespace {
class ScrollListTest : public WindowTest {
protected:
    ScrollViewTool* make(int maxReuse) {
        engine::Node* n = engine::Templates::instantiate("UI/ScrollList", canvas);
        auto* tool = n->getComponent<ScrollViewTool>();
        tool->maxReuse = maxReuse;
        return tool;
    }
    static std::vector<std::string> entries(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back("id" + std::to_string(i));
        return out;
    }
    static void scrollTo(ScrollViewTool* tool, float y) {
        tool->node()->getComponent<engine::ui::ScrollRect>()->content()->setAnchoredPosition({0, y});
    }
    ScrollViewTool::Callback recorder() {
        return [this](int index, const std::string& id, engine::Node*) {
            ++calls[index];
            EXPECT_EQ(id, "id" + std::to_string(index));
        };
    }
    std::map<int, int> calls;
};
}  // namespace

TEST_F(ScrollListTest, OnePerEntryFillsOnlyWhatIsSeenAndEachItemOnce) {
    ScrollViewTool* tool = make(0);
    tool->setItem(entries(100), recorder());
    frames(2);
    // Rows 0-4 are visible and row 5 lies within the 50-unit margin.
    std::set<int> first;
    for (auto& [k, n] : calls) first.insert(k);
    EXPECT_EQ(first, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(tool->items.size(), 100u);

    scrollTo(tool, 1000);  // rows 10-14 visible
    frames(2);
    EXPECT_EQ(calls.count(10), 1u);
    EXPECT_EQ(calls.count(14), 1u);
    EXPECT_EQ(calls.count(30), 0u);
    scrollTo(tool, 0);
    frames(2);
    for (auto& [k, c] : calls) EXPECT_EQ(c, 1) << "row " << k;
}

TEST_F(ScrollListTest, NoLazyFillsEveryItemAtOnce) {
    ScrollViewTool* tool = make(0);
    tool->setItem(entries(100), recorder(), nlohmann::json{{"noLazy", true}});
    frames(2);
    EXPECT_EQ(calls.size(), 100u);
}

TEST_F(ScrollListTest, PoolFollowsTheViewToTheEnd) {
    ScrollViewTool* tool = make(8);
    tool->setItem(entries(100), recorder());
    frames(2);
    EXPECT_EQ(tool->items.size(), 8u);
    EXPECT_EQ(calls.size(), 8u);  // every pooled item counts as in view

    for (float y = 0; y <= 9500; y += 100) {
        scrollTo(tool, y);
        seconds(0.1f);
    }
    frames(2);
    std::vector<int> indexes;
    for (engine::Node* n : tool->itemsContent->children()) {
        auto* item = n->getComponent<ScrollViewItem>();
        indexes.push_back(item->index);
        // Rows in the data show their entry; rows past the end are free and hidden.
        if (item->index < 100) {
            EXPECT_EQ(item->id, "id" + std::to_string(item->index));
            EXPECT_TRUE(n->activeSelf());
        } else {
            EXPECT_TRUE(item->id.empty());
            EXPECT_FALSE(n->activeSelf());
        }
    }
    ASSERT_EQ(indexes.size(), 8u);
    // Drawing order follows the index, and the visible rows 95-99 are all carried.
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    for (int k = 95; k <= 99; ++k)
        EXPECT_NE(std::find(indexes.begin(), indexes.end(), k), indexes.end()) << k;
    EXPECT_EQ(calls[99], 1);

    // A jump straight back to the top is settled within one update by repeated passes.
    tool->DirectToIndex(0);
    std::set<int> back;
    for (engine::Node* n : tool->itemsContent->children())
        back.insert(n->getComponent<ScrollViewItem>()->index);
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(back.count(k), 1u) << k;
}

TEST_F(ScrollListTest, PoolWithFewerEntriesHidesTheSpareSlots) {
    ScrollViewTool* tool = make(8);
    tool->setItem(entries(3), recorder());
    frames(2);
    int shown = 0;
    for (engine::Node* n : tool->itemsContent->children()) shown += n->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(calls.size(), 3u);
}

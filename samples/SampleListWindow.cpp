/*
 * Feeds 100 generated entries to a ScrollViewTool and paints a row whenever the tool asks for one.
 * OnShow hands over the ids with a callback that ends in fill, which counts the call and writes
 * rank, medal, name and score. The scroll handlers work out a target index from the content offset
 * and the view height, then ask the tool to move there. The same two calculations feed the state
 * dump.
 */
#include "SampleListWindow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/ScrollViewItem.h"
#include "ui/ScrollViewTool.h"

namespace game {
namespace {

const std::array<const char*, 10> kNames = {"Juniper", "Marlow", "Tamsin", "Okoro", "Bea",
                                            "Quill",   "Sol",    "Wren",   "Ida",   "Caspian"};

}  // namespace

void SampleListWindow::describe(engine::ClassInfo<SampleListWindow>& c) {
    c.base<UIWindow>();
    c.field("list", &SampleListWindow::list);
    c.handler("scrollPage", &SampleListWindow::scrollPage);
    c.handler("scrollToEnd", &SampleListWindow::scrollToEnd);
    c.handler("glideToEnd", &SampleListWindow::glideToEnd);
    c.handler("scrollToTop", &SampleListWindow::scrollToTop);
}

void SampleListWindow::OnShow() {
    if (!list) return;
    std::vector<std::string> ids;
    for (int i = 0; i < kEntries; ++i) ids.push_back("player" + std::to_string(i + 1));
    // The callback holds a handle instead of this, so a fill that comes after the window is gone
    // does nothing.
    engine::Handle<SampleListWindow> self(this);
    list->setItem(ids, [self](int index, const std::string& id, engine::Node* row) {
        if (auto* w = self.get()) w->fill(index, id, row);
    });
}

void SampleListWindow::fill(int index, const std::string& id, engine::Node* row) {
    // Counted before the null check, so a call without a row still shows in the dump; a new index
    // starts from 0.
    ++m_fills[index];
    ++m_fillCalls;
    if (!row) return;
    // Both parts are switched on every fill, because a reused row may still show its previous
    // entry. Index 0 gets ui/medal_1, index 3 shows the number 4.
    const bool medal = index < 3;
    if (auto* rank = row->find("Rank")) {
        rank->setActive(!medal);
        if (auto* t = rank->getComponent<engine::ui::Text>()) t->setText(std::to_string(index + 1));
    }
    if (auto* m = row->find("Medal")) {
        m->setActive(medal);
        if (auto* img = m->getComponent<engine::ui::Image>(); img && medal)
            img->setSprite("ui/medal_" + std::to_string(index + 1));
    }
    // Index 12 with id "player13" gives 12 % 10 = 2, so "Tamsin #13". The id must contain a digit,
    // or substr throws.
    if (auto* name = row->find("Name"))
        if (auto* t = name->getComponent<engine::ui::Text>())
            t->setText(std::string(kNames[static_cast<size_t>(index) % kNames.size()]) + " #" +
                       id.substr(id.find_first_of("0123456789")));
    if (auto* score = row->find("Score"))
        if (auto* t = score->getComponent<engine::ui::Text>()) t->setText(std::to_string(5000 - index * 37));
}

// Rounds to the nearest row: with 80-unit rows an offset of 130 is 1.6 rows, so the answer is 2.
int SampleListWindow::topIndex() const {
    if (!list || list->itemSize <= 0) return 0;
    const auto* scroll = list->node()->getComponent<engine::ui::ScrollRect>();
    const engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    const float y = content ? content->anchoredPosition().y : 0;
    return static_cast<int>(std::lround(y / list->itemSize));
}

// Only whole rows count: a 450-unit view with 80-unit rows fits 5, so the last top of 100 entries
// is 95. A list shorter than the view gives 0.
int SampleListWindow::lastTopIndex() const {
    if (!list || list->itemSize <= 0) return 0;
    const engine::Node* view = list->node();
    const auto* rect = view->getComponent<engine::ui::RectTransform>();
    const int rows = rect ? static_cast<int>(rect->rect().height / list->itemSize) : 0;
    return std::max(0, static_cast<int>(list->data.size()) - rows);
}

// Clamped at the end: from top 92 with a last top of 95, the page goes to 95, not 97.
void SampleListWindow::scrollPage() {
    if (list) list->DirectToIndex(std::min(topIndex() + kPageRows, lastTopIndex()));
}
void SampleListWindow::scrollToEnd() {
    if (list) list->DirectToIndex(lastTopIndex());
}
void SampleListWindow::glideToEnd() {
    if (list) list->ScrollToIndex(lastTopIndex());
}
void SampleListWindow::scrollToTop() {
    if (list) list->DirectToIndex(0);
}

nlohmann::json SampleListWindow::dumpState() const {
    nlohmann::json out;
    nlohmann::json fills = nlohmann::json::object();
    for (const auto& [index, count] : m_fills) fills[std::to_string(index)] = count;
    out["fills"] = fills;
    out["fillCalls"] = m_fillCalls;
    out["top"] = topIndex();
    if (list)
        if (const auto* scroll = list->node()->getComponent<engine::ui::ScrollRect>();
            scroll && scroll->content())
            out["contentY"] = scroll->content()->anchoredPosition().y;
    out["lastTop"] = lastTopIndex();
    // Rows are listed only when the list has a reuse limit. Destroyed rows are skipped, and a row
    // without a ScrollViewItem reports index -1.
    if (list && list->maxReuse > 0) {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& [slot, handle] : list->items) {
            engine::Node* row = handle.get();
            if (!row) continue;
            const auto* item = row->getComponent<ScrollViewItem>();
            rows.push_back({{"slot", slot},
                            {"index", item ? item->index : -1},
                            {"id", item ? item->id : ""},
                            {"shown", row->activeSelf()},
                            {"order", row->siblingIndex()}});
        }
        out["rows"] = rows;
    }
    return out;
}

}  // namespace game

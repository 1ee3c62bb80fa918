/*
 * Fills a ranking whose listed amounts are computed from the player's current balance, so the
 * player's gains lift everyone else too. awake copies the built-in table into data, keyed by rank
 * text, and has to run before OnShow hands the ids to the list. The list then calls setItem for
 * each row it fills, and OnShow calls the same method directly for the player's own row. dumpState
 * reads the texts and pictures back from the row nodes instead of computing them again.
 */
#include "screens/CashRankWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <nlohmann/json.hpp>

#include "content/CashRankTable.h"
#include "content/GameLocalizationWrap.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ControllerTable.h"
#include "ui/NodeTools.h"
#include "ui/ScrollViewItem.h"
#include "ui/ScrollViewTool.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kIconPrefix = "usericon/";
constexpr float kSelfRankTop = 437.0f;
constexpr float kSelfRankPerDollar = 2.0f;

void setPartText(engine::Node* item, std::string_view key, const std::string& text) {
    if (auto* t = ControllerTable::GetComponent<engine::ui::Text>(item, key)) t->setText(text);
}

// A missing part reads as empty text, so the dump can still report a row whose template lacks it.
std::string partText(engine::Node* item, std::string_view key) {
    auto* n = ControllerTable::GetObject(item, key);
    auto* t = n ? n->getComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : std::string();
}

std::string partSprite(engine::Node* item, std::string_view key) {
    auto* n = ControllerTable::GetObject(item, key);
    auto* i = n ? n->getComponent<engine::ui::Image>() : nullptr;
    return i ? i->sprite() : std::string();
}

// A row counts as on screen when its centre lies inside the list's view.
bool inView(engine::Node* view, engine::Node* row) {
    // A missing view or rectangle counts as out of view. The row itself is dereferenced unchecked,
    // so callers must rule out null first.
    auto* v = view ? view->getComponent<engine::ui::RectTransform>() : nullptr;
    auto* r = row->getComponent<engine::ui::RectTransform>();
    return v && r && v->containsDesignPoint(r->designCentre());
}

}  // namespace

engine::Handle<CashRankWindow> CashRankWindow::Instance;

void CashRankWindow::describe(engine::ClassInfo<CashRankWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCoin", &CashRankWindow::labelCoin);
    c.field("labelCash", &CashRankWindow::labelCash);
    c.field("svt", &CashRankWindow::svt);
    c.field("selfItem", &CashRankWindow::selfItem);
    c.property("iconNormal", &CashRankWindow::iconNormal);
    c.handler("callClose", &CashRankWindow::callClose);
}

CashRankWindow* CashRankWindow::Show() {
    UIRoot::installInstanceDump("rank", Instance);
    return UIRoot::showChildInstance(Instance);
}

void CashRankWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void CashRankWindow::awake() {
    buildData();
}

void CashRankWindow::buildData() {
    // Clearing first matters because emplace keeps an existing entry and would ignore the new row.
    data.clear();
    const auto& rows = CashRankTable::Rows();
    for (int i = 0; i < CashRankTable::kRows; ++i) {
        const CashRankRow& r = rows[static_cast<size_t>(i)];
        // Keys are one-based while table positions start at 0, so table row 0 is found under "1".
        // The map sorts them as text ("1", "10", "100", "2"), which does no harm because rows are
        // only looked up by key.
        data.emplace(StringTools::ToText(i + 1),
                     Row{std::string(r.name), std::string(r.iconId), r.baseAmount});
    }
}

float CashRankWindow::listedAmount(float base, int index, float cash) {
    // Every step in float, as the amounts were tuned: 1.005 * 1100 is 1105.5 in float and
    // rounds to 1106, where double arithmetic would give 1105.
    const float factor = 1.0f + static_cast<float>(100 - index) * 0.5f / 100.0f;
    // For index 0 and a balance of 10 dollars the factor is 1.5 and the scaled value 1.5 * 1100 =
    // 1650 cents, so 16.50 is added to the base.
    const float scaled = factor * (cash * 110.0f);
    const float cents = std::nearbyint(scaled);  // ties to even in the default rounding mode
    return base + cents / 100.0f;
}

// A balance of 0 gives rank 437 and 10 dollars gives 417. Ties go to the even number: 0.25 gives
// 436.5 and 0.75 gives 435.5, and both become 436.
int CashRankWindow::selfRank(float cash) {
    return static_cast<int>(std::nearbyint(kSelfRankTop - kSelfRankPerDollar * cash));
}

void CashRankWindow::OnShow() {
    if (labelCoin) labelCoin->setText(StringTools::ToText(UserData::getUserCoin()));
    if (labelCash) labelCash->setText(StringTools::Money(CashUtil::getUserCash()));
    // Done before the check for the list, so a template without one still shows the player's own
    // row. The index is not used for this id.
    setItem(0, kSelfId, selfItem);
    if (!svt) return;
    std::vector<std::string> ids;
    ids.reserve(kRows);
    for (int i = 1; i <= kRows; ++i) ids.push_back(StringTools::ToText(i));
    // The list keeps the callback for rows it fills later, so it holds a handle and does nothing
    // once the window is gone.
    engine::Handle<CashRankWindow> self(this);
    svt->setItem(ids, [self](int index, const std::string& id, engine::Node* item) {
        if (CashRankWindow* w = self.get()) w->setItem(index, id, item);
    });
}

void CashRankWindow::setItem(int index, const std::string& id, engine::Node* itemHandle) {
    if (!itemHandle) return;
    const float c = CashUtil::getUserCash();
    if (id == kSelfId) {
        setPartText(itemHandle, "rank", StringTools::ToText(selfRank(c)));
        setPartText(itemHandle, "name", GameLocalizationWrap::Get("RankPlayer"));
        setPartText(itemHandle, "cash", StringTools::Money(c));
        return;
    }
    const auto found = data.find(id);
    // An id outside the table leaves the row as it was.
    if (found == data.end()) return;
    const Row& row = found->second;
    // All three medals are set on every fill, hidden as well as shown, because a pooled row may
    // still carry the medal of the rank it displayed before. The icon below is always assigned for
    // the same reason, falling back to the default picture.
    NodeTools::SetShown(ControllerTable::GetObject(itemHandle, "r1"), id == "1");
    NodeTools::SetShown(ControllerTable::GetObject(itemHandle, "r2"), id == "2");
    NodeTools::SetShown(ControllerTable::GetObject(itemHandle, "r3"), id == "3");
    setPartText(itemHandle, "rank", id);
    setPartText(itemHandle, "name", row.name);
    // The amount depends on the index and the rank text on the id; they agree because OnShow
    // passes the ids in rank order, so index 0 holds "1".
    setPartText(itemHandle, "cash", StringTools::Money(listedAmount(row.base, index, c)));
    if (auto* icon = ControllerTable::GetComponent<engine::ui::Image>(itemHandle, "icon"))
        icon->setSprite(row.icon.empty() ? iconNormal : std::string(kIconPrefix) + row.icon);
}

nlohmann::json CashRankWindow::dumpState() const {
    nlohmann::json rows = nlohmann::json::array();
    if (svt) {
        std::vector<std::pair<int, engine::Node*>> shown;
        for (const auto& [slot, handle] : svt->items) {
            engine::Node* n = handle.get();
            if (!n || !n->activeInHierarchy() || !inView(svt->node(), n)) continue;
            auto* item = n->getComponent<ScrollViewItem>();
            // Skips items that have no id or have not been filled yet, whose texts would not
            // belong to any rank.
            if (!item || item->id.empty() || !item->inited) continue;
            shown.emplace_back(item->index, n);
        }
        // Sorted by list index so that the dump reads from the top rank down, whatever order the
        // slots are stored in.
        std::sort(shown.begin(), shown.end());
        for (const auto& [index, n] : shown) {
            std::string medal;
            for (const char* m : {"r1", "r2", "r3"})
                if (NodeTools::IsShown(ControllerTable::GetObject(n, m))) medal += m;
            rows.push_back({{"rank", partText(n, "rank")},
                            {"name", partText(n, "name")},
                            {"icon", partSprite(n, "icon")},
                            {"cash", partText(n, "cash")},
                            {"medal", medal}});
        }
    }
    // Stays null in the dump when the template has no own row.
    nlohmann::json self;
    if (selfItem)
        self = {{"rank", partText(selfItem, "rank")},
                {"name", partText(selfItem, "name")},
                {"cash", partText(selfItem, "cash")}};
    // The table entry counts every row built, not just those on screen, so it is 100 after awake.
    return {{"rows", rows}, {"self", self}, {"table", data.size()}};
}

}  // namespace game

// CashRankWindow: the cash ranking, a child window opened from the menu: 100 listed players
// whose amounts grow with the player's own balance, and the player's own row.
// Each listed player holds a base amount from the built-in table (content/CashRankTable) plus
// 1.1 times the player's balance, scaled up to 1.5 times that at the top:
//   amount = base + round((1 + (100 - index) * 0.5 / 100) * (cash * 110)) / 100
// in 32-bit float, rounding to the nearest whole number with ties to even (index 0 is rank 1).
// The player's own row shows rank round(437 - 2 * cash), "player" and the balance.
// The table is built once when the window object is created; the list fills its rows lazily
// or from a pool (as the template sets the list up), through setItem. Balances are those of
// the moment the window opens. Rows have key tables with "rank", "icon", "name", "cash" and,
// on list rows, the medals "r1", "r2", "r3".
// Template "UI/CashRankWindow": labelCoin, labelCash, svt (ScrollViewTool), selfItem (the own
// row), iconNormal (the default row picture's resource path); close button callClose.
// Uses awake and OnShow. Main thread only.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ScrollViewTool;

class CashRankWindow : public engine::Cloneable<CashRankWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "CashRankWindow";
    static engine::Handle<CashRankWindow> Instance;
    static constexpr int kRows = 100;
    static inline const std::string kSelfId = "0";

    struct Row {
        std::string name;
        std::string icon;  // avatar id, or empty for iconNormal
        float base = 0;    // dollars
    };

    // ---- set on the template ----
    engine::ui::Text* labelCoin = nullptr;
    engine::ui::Text* labelCash = nullptr;
    ScrollViewTool* svt = nullptr;
    engine::Node* selfItem = nullptr;
    std::string iconNormal;

    // ---- run-time ----
    std::map<std::string, Row> data;  // by rank text, "1" to "100"

    static CashRankWindow* Show();
    static void Close();

    void awake() override;
    void OnShow() override;
    void callClose() { callCloseAnim(); }

    // Fills one row: the own row for id "0", else the listed player of that rank.
    void setItem(int index, const std::string& id, engine::Node* itemHandle);

    // The formulas, with the balance given (tests, benchmarks).
    static float listedAmount(float base, int index, float cash);
    static int selfRank(float cash);

    // Dump section "rank": the rows on screen (rank, name, icon, cash, medal), the own row.
    nlohmann::json dumpState() const;
    static void describe(engine::ClassInfo<CashRankWindow>& c);

private:
    void buildData();
};

}  // namespace game

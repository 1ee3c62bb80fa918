// ChooseSetsWindow: the knife collection, a child window opened from the menu and the fail
// screen. It shows the 16 designs in a grid with a large preview of the selected one, the
// unlocked count, and the coin and cash balances (following "CoinEvent"/"CashEvent" while
// open). Tapping a design selects it (a locked one shows dark); tapping the selected, unlocked
// design closes the window. Closing stores the selection when it is unlocked ("user_knife_id")
// and lets the menu redraw its knife; a locked selection is not stored.
// A random unlock (100 coins, or a rewarded video "unlock_sets") jumps the selection over the
// locked designs 10 times in 2 seconds, then unlocks the last one. Its rules (price, refusals,
// the draw, what a window closed halfway finishes) are KnifeCollection's; while open, the window
// is the collection's Listener and shows the jumps and the unlock.
// Template "UI/ChooseSetsWindow": the grid item `spItem` (hidden) has parts "icon", "bg1",
// "bgSelect" and, optionally, "lock". Uses OnShow/OnClose. Main thread only.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/KnifeCollection.h"
#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ChooseSetsWindow : public engine::Cloneable<ChooseSetsWindow, UIWindow>,
                         public KnifeCollection::Listener {
public:
    static constexpr std::string_view kClassName = "ChooseSetsWindow";
    static engine::Handle<ChooseSetsWindow> Instance;

    static constexpr int kDesigns = KnifeCollection::kDesigns;
    static inline const std::string kVideoSource = "unlock_sets";
    static inline const std::string kUnlockSound = "ev_shop_random_unlock";

    // ---- set on the template ----
    engine::ui::Text* labelCoin = nullptr;
    engine::ui::Text* labelCash = nullptr;
    engine::ui::Text* labelCount = nullptr;
    engine::ui::Image* knifeShow = nullptr;
    engine::Node* spItem = nullptr;
    engine::Node* parentLayout = nullptr;
    // Not in every layout: the cash box and the buttons to other screens.
    engine::Node* spCash = nullptr;
    engine::Node* btnCash = nullptr;
    engine::Node* btnWheel = nullptr;

    // ---- run-time ----
    std::vector<int> unlockIds;
    int selectId = 1;
    std::map<int, engine::Node*> items;

    static ChooseSetsWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void onDestroy() override;

    void updateCoin();
    void updateCash();
    void SetUnlockStatus(int id);
    void SetSelectStatus(int id, bool status);
    void SetSelect(int id);
    bool isUnlocked(int id) const;

    // ---- bound to the template ----
    void callHome();
    void callUnlockWatch();
    void callUnlockCoin();
    void openCashWindow();
    void openWheelWindow();

    // Starts the random unlock; false (nothing started) while one runs or nothing is locked.
    static bool UnlockRandom();

    // The automation's view (dump section "collection").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<ChooseSetsWindow>& c);

private:
    // ---- KnifeCollection::Listener ----
    void onJump(int id) override;
    void onUnlocked(int id) override;

    void onItemClick(int id);
    void showCount();
};

}  // namespace game

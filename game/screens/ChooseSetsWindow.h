// ChooseSetsWindow: the knife collection, a child window opened from the menu and the fail
// screen. It shows the 16 designs in a grid with a large preview of the selected one, the
// unlocked count, and the coin and cash balances (following "CoinEvent"/"CashEvent" while
// open). Tapping a design selects it (a locked one shows dark); tapping the selected, unlocked
// design closes the window. Closing stores the selection when it is unlocked ("user_knife_id")
// and lets the menu redraw its knife; a locked selection is not stored.
// A random unlock (100 coins, or a rewarded video "unlock_sets") jumps the selection over the
// locked designs 10 times in 2 seconds (scheduler), then unlocks the last one, stores the list
// ("unlock_knifes") and plays its sound. The unlock lives beside the window, not in it:
//   - while one runs a second request is refused (no coins taken, no video asked); a video
//     reward that arrives meanwhile waits for it and runs next;
//   - closing the window finishes the unlock without visuals, and the new design becomes the
//     stored knife (what the player would have got by waiting), so nothing paid is lost;
//   - the jumps draw among the locked designs only, so no draw loops; with all 16 unlocked the
//     coin button takes nothing.
// Template "UI/ChooseSetsWindow": the grid item `spItem` (hidden) has parts "icon", "bg1",
// "bgSelect" and, optionally, "lock". Uses OnShow/OnClose. Main thread only.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

class ChooseSetsWindow : public engine::Cloneable<ChooseSetsWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "ChooseSetsWindow";
    static engine::Handle<ChooseSetsWindow> Instance;

    static constexpr int kDesigns = 16;
    static constexpr int kUnlockPrice = 100;  // coins
    static constexpr int kJumps = 10;
    static constexpr float kJumpSeconds = 0.2f;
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
    static bool IsUnlocking();

    // The automation's view (dump section "collection").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<ChooseSetsWindow>& c);

private:
    void onItemClick(int id);
    void showCount();
};

}  // namespace game

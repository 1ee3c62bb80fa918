// LuckyWheelWindow: the daily lucky wheel, a child window opened from the menu, the playing
// screen, the fail screen and the knife collection. A view over the LuckyWheel model, which
// holds every rule (the day, free and video spins, the result, the chests, the prizes).
// 5 free spins a day, then one rewarded video ("wheel") per spin; chest i for its own video
// ("wheelChest1".."wheelChest4"). A spin counts at once, then turns the wheel to the model's
// target in 3 seconds (in-out sine); the prize is shown as the coin popup, or by the payment
// notice, which is reached through the window registry by class name.
// The spin and the chest rewards belong to no window: closing the window while the wheel turns
// pays that spin at once, and a video reward that arrives after the window is gone still pays.
// Template "UI/LuckyWheelWindow". Uses OnShow/OnClose. Main thread only.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/LuckyWheel.h"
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

class LuckyWheelWindow : public engine::Cloneable<LuckyWheelWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "LuckyWheelWindow";
    static engine::Handle<LuckyWheelWindow> Instance;

    static constexpr float kTurnSeconds = 3.0f;
    static inline const std::string kVideoSource = "wheel";

    // ---- set on the template ----
    engine::ui::Text* labelCount = nullptr;
    engine::Node* spVideo = nullptr;
    engine::Node* wheel = nullptr;
    engine::ui::Image* bar = nullptr;
    std::vector<engine::Node*> effs;  // chest 1..4 highlights
    engine::Node* apple = nullptr;
    engine::ui::Text* appleCount = nullptr;
    // Not in every layout: the collected look of chest 1..4.
    std::vector<engine::Node*> spGot;

    // ---- run-time ----
    int currentCount = 0;
    std::vector<bool> currentGet = std::vector<bool>(LuckyWheel::kChests, false);
    bool isAnim = false;

    static LuckyWheelWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;

    void updateCount();
    void updateEff();
    void goReward();

    // ---- bound to the template ----
    void callHome();
    void callPlay();
    void callChest1() { callChest(1); }
    void callChest2() { callChest(2); }
    void callChest3() { callChest(3); }
    void callChest4() { callChest(4); }

    // The coin popup: "+n", scaled in, held a second, scaled out.
    void showCoinPopup(int coins);

    // The automation's view (dump section "wheel").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<LuckyWheelWindow>& c);

private:
    void callChest(int chest);
    void spin();
    // Shows a prize the model paid: the popup of the open window, or the payment notice.
    static void showPrize(const LuckyWheel::Prize& prize);
    // The turn ended (or the window went first): the spin is paid and shown.
    static void spinEnded();
};

}  // namespace game

// LuckyWheelWindow: the daily lucky wheel, a child window opened from the menu, the playing
// screen, the fail screen and the knife collection.
// 5 free spins a day, then one rewarded video ("wheel") per spin; 4 chests open after 5, 10,
// 15 and 20 spins of the same day, each once, for a video ("wheelChest1".."wheelChest4").
// Count, day and chest flags are stored ("LuckyWheelCount", "LuckyWheelDay",
// "LuckyWheelGet"); a new day resets them when the window opens.
// A spin counts at once, then turns the wheel 3 to 5 whole turns in 3 seconds (in-out sine) to
// a weighted result: a cash segment (0, 2, 6) with probability min(0.5, cash rate), else a coin
// segment (3, 5); 5 to 19 coins, or a cash payment shown by the payment notice, which is
// reached through the window registry by class name. While a spin runs the gameplay
// controller's level reads 10 (the cash formulas then compute as for level 10).
// The spin and the chest rewards belong to no window: closing the window while the wheel turns
// pays that spin at once, and a video reward that arrives after the window is gone still pays;
// the level number is always given back.
// Template "UI/LuckyWheelWindow". Uses OnShow/OnClose. Main thread only.
#pragma once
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

class LuckyWheelWindow : public engine::Cloneable<LuckyWheelWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "LuckyWheelWindow";
    static engine::Handle<LuckyWheelWindow> Instance;

    static constexpr int kFreeSpins = 5;
    static constexpr int kChests = 4;
    static constexpr int kBarSpins = 20;
    static constexpr float kTurnSeconds = 3.0f;
    static constexpr int kSpinLevel = 10;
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
    std::vector<bool> currentGet = std::vector<bool>(kChests, false);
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

    // The wheel angle a spin to `result` turns to, for a jitter in [-10, 10] degrees.
    static float TargetAngle(int result, float jitter);
    // The coin popup: "+n", scaled in, held a second, scaled out.
    void showCoinPopup(int coins);

    // The automation's view (dump section "wheel").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<LuckyWheelWindow>& c);

private:
    void callChest(int chest);
    void spin();
};

}  // namespace game

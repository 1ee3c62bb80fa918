// GameRateWindow: the rating prompt, a child window shown at most once per installation.
// TryShow() is what callers use: false (nothing shown) once "GameRateShow" is stored, or on iOS
// while the review switch is on; otherwise Show() and true. Show() stores the flag before the
// window appears, so a prompt closed without a rating never comes back.
// Stars light up to the one the pointer goes down on; OK with five stars opens the store page
// for a review (through the companion), then the window closes; with fewer it just closes.
// Template "UI/GameRateWindow": stars (the star buttons, in order) and starfulls (5 lit star
// images, same order). Uses OnShow. Main thread only.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class GameRateWindow : public engine::Cloneable<GameRateWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "GameRateWindow";
    static engine::Handle<GameRateWindow> Instance;
    static constexpr int kStars = 5;
    // This build runs on Android and desktops; the iOS review rule never applies here.
    static constexpr bool kRunsOnIOS = false;

    // ---- set on the template ----
    std::vector<engine::Node*> stars;
    std::vector<engine::Node*> starfulls;

    // ---- run-time ----
    int score = 0;

    static bool TryShow();
    static GameRateWindow* Show();
    static void Close();

    void OnShow() override;

    void updateStar();
    void clickStar(int i);

    // ---- bound to the template ----
    void clickStarText(const std::string& i);
    void callOk();
    void callClose();

    // The automation's view (dump section "rate").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<GameRateWindow>& c);
};

}  // namespace game

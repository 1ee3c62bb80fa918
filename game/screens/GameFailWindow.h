// GameFailWindow: the fail and continue screen, a child window over the playing screen, opened
// 0.5 seconds after the last life is lost.
// It first offers to continue the same level, knives still stuck, for a rewarded video, with a
// countdown from 9 seconds (the per-frame update). When the countdown runs out or the player
// declines, the continue panel plays its close animations and 0.3 seconds later the game-over
// panel shows: score, level reached, best score and a new-best badge, restart, home, and the
// buttons to the other screens (hidden where this build has no such screen).
// On opening, while the cash feature is closed, it may open the invite-code prompt: once for a
// game over with 11 to 30 coins and once with 6 to 30 coins; above 30 coins it records the cash
// switch instead.
// Once the window has started to close (restart, a granted continue) its buttons do nothing, so
// a double tap cannot start two games. A reward that arrives after the window is gone (the
// player went home meanwhile) continues nothing.
// Template "UI/GameFailWindow". Uses OnShow/OnClose and update; delays through the scheduler.
// Main thread only.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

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

class GameFailWindow : public engine::Cloneable<GameFailWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "GameFailWindow";
    static engine::Handle<GameFailWindow> Instance;

    static constexpr float kCountDownSeconds = 9.0f;
    static constexpr float kOverDelay = 0.3f;
    // Below this score a game over asks for an interstitial rather than the rating prompt.
    static constexpr int kRateMinScore = 15;

    // ---- set on the template ----
    engine::Node* spContinue = nullptr;
    engine::Node* spOver = nullptr;
    engine::ui::Text* labelCoin = nullptr;
    engine::ui::Text* labelCash = nullptr;
    engine::ui::Text* labelScore = nullptr;
    engine::ui::Text* labelScore2 = nullptr;
    engine::Node* spNewBest = nullptr;
    engine::ui::Text* labelLevel = nullptr;
    engine::ui::Text* labelCountDown = nullptr;
    // Not in every layout: the best score, the countdown ring (a radial fill that empties with
    // the seconds), the cash box and the buttons to other screens.
    engine::ui::Text* labelBest = nullptr;
    engine::ui::Image* spRing = nullptr;
    engine::Node* spCash = nullptr;
    engine::Node* btnSettings = nullptr;
    engine::Node* btnChoose = nullptr;
    engine::Node* btnCash = nullptr;
    engine::Node* btnWheel = nullptr;

    // ---- run-time ----
    float countDown = kCountDownSeconds;  // negative once the countdown is over

    static GameFailWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void update(float dt) override;

    // ---- bound to the template ----
    void callRespawn();
    void callNoRespawn();
    void callRestart();
    void callBackHome();
    void openSettings();
    void openChooseWindow();
    void openCashWindow();
    void openWheelWindow();

    void updateCoin();
    void updateCash();

    // The automation's view (dump section "fail").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<GameFailWindow>& c);

private:
    void invitePrompt();
    void showOver();

    bool m_declined = false;
    bool m_closing = false;
};

}  // namespace game

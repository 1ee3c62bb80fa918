// MainMenuWindow: the home screen, a main window shown first at start-up and again when the
// player goes home from the fail screen.
// The first menu of a run covers itself with a loading panel whose bar (a tenth per second)
// holds at 0.9 until the cash switch has been decided, then fills; an interstitial that is
// ready pushes it ahead (0.6 before the decision, 0.95 after), and it is never further on than
// the preload of the game's pictures (engine/Preload.h). Later menus skip the loading.
// Ending the loading shows the menu proper (the selected knife on its stand, the coin and cash
// balances, play and the buttons to the other screens), the banner, and on every entry but the
// very first one on the device ("FirstEnter") the "MainWindow" interstitial.
// If no cash decision has arrived after kLoadingLimitSeconds (the companion never answers) the
// bar fills anyway, so a player is never left on the loading panel.
// Buttons to screens whose window class is not registered (not in this build) stay hidden; the
// others open their screen by class name.
// Template "UI/MainMenuWindow". Uses OnShow/OnClose and update (the loading). Main thread only.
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

class MainMenuWindow : public engine::Cloneable<MainMenuWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "MainMenuWindow";
    static engine::Handle<MainMenuWindow> Instance;
    static inline const std::string kTermsPath = "/term.html";
    static constexpr float kLoadingStart = 0.05f;
    static constexpr float kLoadingLimitSeconds = 20.0f;

    // ---- set on the template ----
    engine::ui::Image* spKnife = nullptr;
    engine::ui::Text* labelCoin = nullptr;
    engine::ui::Text* labelCash = nullptr;
    engine::Node* normalNode = nullptr;
    engine::Node* loadingNode = nullptr;
    engine::ui::Image* bar = nullptr;
    // Not in every layout: the best score, the cash box (hidden while the cash feature is closed) and the
    // buttons to the other screens.
    engine::ui::Text* labelBest = nullptr;
    engine::Node* spCash = nullptr;
    engine::Node* btnSettings = nullptr;
    engine::Node* btnChoose = nullptr;
    engine::Node* btnCash = nullptr;
    engine::Node* btnInvite = nullptr;
    engine::Node* btnRank = nullptr;
    engine::Node* btnWheel = nullptr;

    // ---- run-time ----
    bool loaded = false;
    float loadnum = 0;

    static MainMenuWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void update(float dt) override;

    // ---- bound to the template ----
    void StartGame();
    void openSettings();
    void openChooseWindow();
    void openCashWindow();
    void openInviteWindow();
    void openRankWindow();
    void openWheelWindow();
    void openTerms();

    void updateKnifeSprite();
    void updateCoin();
    void updateCash();
    void loadOver();

    // The automation's view (dump section "menu").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<MainMenuWindow>& c);

private:
    void showLoading();
    void updateLoading(float dt);
    void showButtons();

    float m_loadingTime = 0;
};

}  // namespace game

// GameMainWindow: the playing screen (HUD), a main window over the game world.
// Opening it starts a new game at level 1 (0.3 seconds after it shows); closing it ends the
// game. It shows the coin and cash balances, the score, three hearts, the level title with five
// level marks or the boss mark, one knife mark per knife still to throw, the skip-level button,
// the boss start and end banners and, after a boss, the temporary-knife chooser. Its throw area
// is the ThrowAction's while it is open: a press there throws a knife, and so do the throw keys
// when a press at the throw point would reach the area.
// While it is open it is the controller's HUD (GameHud::Listener): the controller drives it
// (LoadLevel, setLife, ShootKnifeFail, LevelOver, BossOver, ShowFail) and the knife calls
// ShootKnife when it is thrown.
// The chooser has no way out but a choice: after a boss, the next level loads only once one of
// the three designs is taken (its rules are TempKnifeChooser's; the screen times and shows the
// roll). Buttons to screens whose window class is not
// registered (not in this build) stay hidden.
// Template "UI/GameMainWindow". Uses OnShow/OnClose; timing through the scheduler and tweens.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "gameplay/GameHud.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameMainWindow : public engine::Cloneable<GameMainWindow, UIWindow>, public GameHud::Listener {
public:
    static constexpr std::string_view kClassName = "GameMainWindow";
    static engine::Handle<GameMainWindow> Instance;

    // Knife marks stack this far apart, from the bottom up.
    static constexpr float kKnifeMarkStep = 42.0f;

    // ---- set on the template ----
    engine::ui::Text* labelCoin = nullptr;
    engine::ui::Text* labelCash = nullptr;
    engine::ui::Text* labelScore = nullptr;
    engine::ui::Image* heart1 = nullptr;
    engine::ui::Image* heart2 = nullptr;
    engine::ui::Image* heart3 = nullptr;
    // The look of a lost life: a sprite to show instead; empty uses the grey material.
    std::string heartGray;
    engine::ui::Text* labelLevel = nullptr;
    engine::Color cLevelNormal{1, 1, 1, 1};
    engine::Color cLevelBoss{1, 0.3f, 0.25f, 1};
    engine::ui::Image* levelMark1 = nullptr;
    engine::ui::Image* levelMark2 = nullptr;
    engine::ui::Image* levelMark3 = nullptr;
    engine::ui::Image* levelMark4 = nullptr;
    engine::ui::Image* levelMark5 = nullptr;
    engine::Color cLevelMarkOk{1, 0.8f, 0.2f, 1};
    engine::ui::Image* levelMarkBoss = nullptr;
    engine::Node* spBossStart = nullptr;
    engine::Node* spBossEnd = nullptr;
    engine::Node* knifeMarkItem = nullptr;
    engine::Node* knifeMarkParent = nullptr;
    std::string knifeMarkFull = "game/knife_mark_full";
    std::string knifeMarkOk = "game/knife_mark_used";
    engine::Node* chTempKnife = nullptr;
    engine::ui::Image* tempKnife1 = nullptr;
    engine::ui::Image* tempKnife2 = nullptr;
    engine::ui::Image* tempKnife3 = nullptr;
    engine::Node* btnPassLevel = nullptr;
    // Not in every layout: the throw area (where the automation's tap presses), the cash box
    // (hidden while the cash feature is closed) and the lucky wheel button.
    engine::Node* pressArea = nullptr;
    engine::Node* spCash = nullptr;
    engine::Node* btnWheel = nullptr;

    // ---- run-time ----
    int lifeCount = 0;
    std::vector<engine::Handle<engine::Node>> knifes;

    static GameMainWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void onDestroy() override;

    // ---- called by the gameplay controller and the knife (GameHud) ----
    void LoadLevel(int level, const GameConfig& config) override;
    void setLife(int l) override;
    void ShootKnife() override;
    void ShootKnifeFail() override;
    void LevelOver() override;
    void BossOver() override;
    void ShowFail() override;

    // ---- bound to the template ----
    void callPassLevel();
    void openCashWindow();
    void openWheelWindow();
    void chooseTempKnife(const std::string& i);

    void updateCoin();
    void updateCash();

    // The automation's view of the marks and panels (dump section "hud").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<GameMainWindow>& c);

private:
    void showTempKnife();
    // The chooser's panel, which pops in and out (its backdrop only fades).
    engine::Node* chooserPanel() const;
    void afterBossBanner();
    void rollTempKnife();
    void setKnifeMark(int index, const std::string& sprite);

    std::string m_heartLive[3];               // the template's living heart pictures
    std::vector<std::string> m_knifeSprites;  // "knife/<id>" by id, "" where missing
    int m_passLevelInvoke = -1;
};

}  // namespace game

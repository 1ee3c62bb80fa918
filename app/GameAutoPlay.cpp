#include "GameAutoPlay.h"

#include <cmath>
#include <vector>

#include "engine/Automation.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameHud.h"
#include "gameplay/GamePlay.h"
#include "gameplay/TempKnifeChooser.h"
#include "gameplay/ThrowAction.h"
#include "platform-sim/AdNetwork.h"
#include "screens/DialogWindow.h"
#include "screens/GameFailWindow.h"
#include "screens/GameMainWindow.h"
#include "screens/GameRateWindow.h"
#include "screens/InviteCodeWindow.h"
#include "screens/MainMenuWindow.h"
#include "ui/UIRoot.h"

namespace app {

using game::GameHud;
using game::GamePlay;
using game::TempKnifeChooser;

GameAutoPlay* GameAutoPlay::Instance = nullptr;

GameAutoPlay* GameAutoPlay::Start(int levelCount, bool printReport) {
    engine::Node* n = engine::Node::create("AutoPlay");
    auto* a = n->addComponent<GameAutoPlay>();
    a->levels = levelCount;
    a->report = printReport;
    return a;
}

void GameAutoPlay::awake() { Instance = this; }

void GameAutoPlay::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

float GameAutoPlay::gapToBottom(float worldAngle) {
    const float d = std::fabs(game::GameBoard::normalizeAngle(worldAngle) - 180.0f);
    return d;
}

void GameAutoPlay::press(float x, float y) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::PointerDown;
    e.position = {x, y};
    engine::Input::push(e);
    e.type = engine::InputEvent::Type::PointerUp;
    engine::Input::push(e);
}

bool GameAutoPlay::clickHandler(std::string_view window, const std::string& handler) {
    const auto target = engine::automation::resolveClick(std::string(window), handler);
    if (!target.point) return false;
    press(target.point->x, target.point->y);
    return true;
}

void GameAutoPlay::levelCleared() {
    GamePlay* gp = GamePlay::Instance;
    ++cleared_;
    throws_ += gp->stats.throws;
    bounces_ += gp->stats.bounces;
    const bool boss = gp->currentConfig && gp->currentConfig->isBoss;
    if (boss) ++bosses_;
    if (report) {
        std::fprintf(out, "level %d variant %d%s knives %d bounces %d seconds %.2f\n", gp->level, gp->currentVariant,
                     boss ? " boss" : "", gp->stats.throws, gp->stats.bounces,
                     gp->stats.clearedAt - gp->stats.loadedAt);
        std::fflush(out);
    }
    if (levels > 0 && cleared_ >= levels) finish();
}

void GameAutoPlay::finish() {
    finished_ = true;
    if (!report || !summary) return;
    std::fprintf(out, "autoplay: %d levels, %d bosses, %d knives, %d bounces, %d continues, %.1f seconds of play\n",
                 cleared_, bosses_, throws_, bounces_, continues_, engine::FrameLoop::time().gameTime - startedAt_);
    std::fflush(out);
}

bool GameAutoPlay::closeAd() {
    const std::string ad = engine::ads::onScreen();
    if (ad.empty()) {
        adShownFor_ = -1;
        lastAdPress_ = -1;
        return false;
    }
    // The ad's own timers run on unscaled frame time; so does this wait.
    adShownFor_ = adShownFor_ < 0 ? 0 : adShownFor_ + engine::FrameLoop::time().unscaledDt;
    // A rewarded video is watched to the end, so that it pays, before its close button.
    const double watch = ad == "rewarded" ? engine::ads::settings().videoSeconds + 0.5 : 0.0;
    const auto closeAt = engine::ads::closeButtonDesign();
    if (closeAt && adShownFor_ >= watch && adShownFor_ - lastAdPress_ >= 0.5f) {
        lastAdPress_ = adShownFor_;
        press(closeAt->x, closeAt->y);
    }
    return true;
}

void GameAutoPlay::update(float dt) {
    t_ += dt;
    // An ad covers everything and takes every tap: close it the way a player does first.
    if (!finished_ && closeAd()) return;
    GamePlay* gp = GamePlay::Instance;
    if (finished_ || !gp || !gp->board) return;

    // The board's speed, for where it will stand when the knife lands.
    const float angle = gp->board->angle();
    const float speed = board_.sample(angle, dt);

    if (seenCleared_ < 0) seenCleared_ = gp->stats.levelsCleared;
    if (gp->stats.levelsCleared != seenCleared_) {
        seenCleared_ = gp->stats.levelsCleared;
        levelCleared();
        if (finished_) return;
        bossSince_ = gp->currentConfig && gp->currentConfig->isBoss ? t_ : -1;
    }

    // No game yet: the menu's play button once the player could press it, or straight in
    // when the game has no menu.
    if (gp->level == 0) {
        if (t_ < waitUntil_) return;
        constexpr std::string_view menu = game::MainMenuWindow::kClassName;
        const bool menuOpen = game::UIRoot::root && game::UIRoot::root->findOpenWindow(std::string(menu));
        if (!menuOpen) {
            menuReadySince_ = -1;
            waitUntil_ = t_ + 1.0f;
            if (t_ > 3.0f) gp->EnterGame(false);
            return;
        }
        // The first menu loads behind its panel for several seconds; a game entered under it
        // would be played unseen. PLAY is pressed a moment after it shows, as a player would.
        if (!engine::automation::resolveClick(std::string(menu), "StartGame").point) {
            menuReadySince_ = -1;
            waitUntil_ = t_ + 0.1f;
            if (t_ > kMenuPatience) gp->EnterGame(false);  // a menu that never lets go
            return;
        }
        if (menuReadySince_ < 0) menuReadySince_ = t_;
        if (t_ - menuReadySince_ < kMenuLook) return;
        waitUntil_ = t_ + 1.0f;
        clickHandler(menu, "StartGame");
        return;
    }
    // Play is counted from the first level on, not the time the menu took.
    if (startedAt_ == 0) startedAt_ = engine::FrameLoop::time().gameTime;

    // After a boss the next level waits for a temporary knife.
    if (bossSince_ >= 0) {
        if (gp->stats.clearedAt == 0) {  // the next level has begun loading
            bossSince_ = -1;
        } else if (GameHud::isOpen()) {
            // A look every half second; a design is pressed once the chooser's have stopped.
            if (t_ - bossSince_ > 2.0f && t_ >= waitUntil_) {
                waitUntil_ = t_ + 0.5f;
                if (TempKnifeChooser::Stopped())
                    clickHandler(game::GameMainWindow::kClassName, "chooseTempKnife");
            }
            return;
        } else if (t_ - bossSince_ > 2.0f) {
            // Without the playing screen, a design is taken as its chooser would offer one.
            TempKnifeChooser::ChooseAny();
            bossSince_ = -1;
            gp->LoadGame(gp->level + 1);
            return;
        } else {
            return;
        }
    }

    // A lost run: take the continue offer, else (no video to pay for it, or the run continued
    // once already) start again from the game-over screen. What a game over may bring up over
    // that screen (the rating dialog, the reward code's) is closed first, as a player would, since
    // it stands over the screen's buttons.
    if (gp->life <= 0) {
        if (outSince_ < 0) outSince_ = t_;
        if (t_ < waitUntil_) return;
        waitUntil_ = t_ + 1.0f;
        // (A press that does not land yet, during the dialog's opening, is tried again.)
        const std::pair<std::string_view, const char*> dialogs[] = {{game::GameRateWindow::kClassName, "callClose"},
                                                                     {game::InviteCodeWindow::kClassName, "callHome"},
                                                                     {game::DialogWindow::kClassName, "callOk"}};
        for (const auto& [dialog, close] : dialogs)
            if (game::UIRoot::root && game::UIRoot::root->findOpenWindow(std::string(dialog))) {
                clickHandler(dialog, close);
                return;
            }
        // The offer once a run: without a video to pay for it, it answers with a notice.
        if (!respawnTried_ && clickHandler(game::GameFailWindow::kClassName, "callRespawn")) {
            respawnTried_ = true;
            ++continues_;
            return;
        }
        if (clickHandler(game::GameFailWindow::kClassName, "callRestart")) return;
        if (!GameHud::isOpen() && t_ - outSince_ > 1.0f) {
            // No fail screen in this build: continue the way its reward does.
            ++continues_;
            gp->Continue();
        }
        return;
    }
    outSince_ = -1;
    respawnTried_ = false;

    if (!gp->knifeReady()) {
        readySince_ = -1;
        return;
    }
    if (readySince_ < 0) readySince_ = t_;
    if (!bottomClear(angle, speed, gp->board->stuckAngles())) return;
    // Through the playing screen's throw area; should a press not arrive within a second (the
    // area covered), the press handler itself.
    if (GameHud::isOpen() && t_ - readySince_ < 1.0f) {
        if (t_ - lastPress_ >= 0.2f) {
            lastPress_ = t_;
            press(game::ThrowAction::throwPoint().x, game::ThrowAction::throwPoint().y);
        }
    } else {
        gp->Shoot();
    }
}

}  // namespace app

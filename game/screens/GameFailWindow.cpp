#include "screens/GameFailWindow.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include "screens/BalanceLabels.h"

#include "content/GameLocalizationWrap.h"
#include "core/GameEvent.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/InviteRedeem.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlay.h"
#include "platform/ADWrap.h"
#include "screens/CashWindow.h"
#include "screens/ChooseSetsWindow.h"
#include "screens/GameRateWindow.h"
#include "screens/InviteCodeWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "screens/MainMenuWindow.h"
#include "screens/ReplayButtonWindow.h"
#include "screens/SettingsWindow.h"
#include "ui/EnterCloseAnim.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "fail";
constexpr float kCloseSeconds = 0.2f;

// The screens the fail screen opens, by window class; a button to one this build lacks stays
// hidden.

void showInviteCode() {
    if (!UIWindow::HasClass(InviteCodeWindow::kClassName)) {
        Logs::In(kModule).info("the invite-code prompt is due, but this build has no such screen");
        return;
    }
    UIWindow::ShowClass(InviteCodeWindow::kClassName);
}

// It can only hide: a button that the template left inactive stays inactive even when its screen
// is available.
void hideUnless(engine::Node* button, bool available) {
    if (button && !available) button->setActive(false);
}

}  // namespace

engine::Handle<GameFailWindow> GameFailWindow::Instance;

void GameFailWindow::describe(engine::ClassInfo<GameFailWindow>& c) {
    c.base<UIWindow>();
    c.field("spContinue", &GameFailWindow::spContinue);
    c.field("spOver", &GameFailWindow::spOver);
    c.field("labelCoin", &GameFailWindow::labelCoin);
    c.field("labelCash", &GameFailWindow::labelCash);
    c.field("labelScore", &GameFailWindow::labelScore);
    c.field("labelScore2", &GameFailWindow::labelScore2);
    c.field("spNewBest", &GameFailWindow::spNewBest);
    c.field("labelLevel", &GameFailWindow::labelLevel);
    c.field("labelCountDown", &GameFailWindow::labelCountDown);
    c.field("labelBest", &GameFailWindow::labelBest);
    c.field("spRing", &GameFailWindow::spRing);
    c.field("spCash", &GameFailWindow::spCash);
    c.field("btnSettings", &GameFailWindow::btnSettings);
    c.field("btnChoose", &GameFailWindow::btnChoose);
    c.field("btnCash", &GameFailWindow::btnCash);
    c.field("btnWheel", &GameFailWindow::btnWheel);
    c.handler("callRespawn", &GameFailWindow::callRespawn);
    c.handler("callNoRespawn", &GameFailWindow::callNoRespawn);
    c.handler("callRestart", &GameFailWindow::callRestart);
    c.handler("callBackHome", &GameFailWindow::callBackHome);
    c.handler("openSettings", &GameFailWindow::openSettings);
    c.handler("openChooseWindow", &GameFailWindow::openChooseWindow);
    c.handler("openCashWindow", &GameFailWindow::openCashWindow);
    c.handler("openWheelWindow", &GameFailWindow::openWheelWindow);
}

GameFailWindow* GameFailWindow::Show() {
    UIRoot::installInstanceDump("fail", Instance);
    return UIRoot::showChildInstance(Instance);
}

void GameFailWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void GameFailWindow::OnShow() {
    if (spContinue) spContinue->setActive(true);
    if (spOver) spOver->setActive(false);

    BalanceLabels::Follow(*this);
    if (spCash) spCash->setActive(CashUtil::isCashOpen());

    const int score = UserData::getCurrentScore();
    const int best = UserData::getUserBestScore();
    if (labelScore) labelScore->setText(StringTools::ToText(score));
    if (labelScore2) labelScore2->setText(StringTools::ToText(score));
    if (labelBest) labelBest->setText(GameLocalizationWrap::Compose("Best", StringTools::ToText(best)));
    const int level = GamePlay::Instance ? GamePlay::Instance->level : 0;
    if (labelLevel) labelLevel->setText(GameLocalizationWrap::Compose("Level", StringTools::ToText(level)));
    // A score that ties the best counts as a new best, 0 on a fresh profile included.
    if (spNewBest) {
        spNewBest->setActive(score == best);
        // Its pop-in starts in the next frame's update; without its first scale now it would be
        // drawn once at full size before that.
        if (auto* pop = spNewBest->getComponent<EnterCloseAnim>(); pop && score == best)
            spNewBest->setLocalScale({pop->e_scale, pop->e_scale, pop->e_scale});
    }

    hideUnless(btnSettings, UIWindow::HasClass(SettingsWindow::kClassName));
    hideUnless(btnChoose, UIWindow::HasClass(ChooseSetsWindow::kClassName));
    hideUnless(btnWheel, UIWindow::HasClass(LuckyWheelWindow::kClassName));
    hideUnless(btnCash, CashUtil::isCashOpen() && UIWindow::HasClass(CashWindow::kClassName));

    invitePrompt();
}

void GameFailWindow::invitePrompt() {
    if (InviteRedeem::promptAtGameOver(UserData::getUserCoin())) showInviteCode();
}

void GameFailWindow::OnClose() {
    BalanceLabels::Unfollow(*this);
}

void GameFailWindow::update(float dt) {
    // Zero or less means that the countdown has ended. callNoRespawn sets -1, so a decline with
    // seconds left also stops the work here.
    if (countDown <= 0) return;
    countDown -= dt;
    if (countDown <= 0) {
        callNoRespawn();
        return;
    }
    // Rounding up makes 8.2 seconds read 9 and the last fraction read 1. A 0 is not written,
    // because the branch above has returned by then.
    if (labelCountDown) labelCountDown->setText(StringTools::ToText(static_cast<int>(std::ceil(countDown))));
    // The fill is the share of time left: 4.5 of 9 seconds gives half a ring.
    if (spRing) spRing->setFillAmount(countDown / kCountDownSeconds);
}

void GameFailWindow::updateCoin() {
    BalanceLabels::ShowCoins(labelCoin);
}

void GameFailWindow::updateCash() {
    BalanceLabels::ShowCash(labelCash);
}

void GameFailWindow::callNoRespawn() {
    // The decline button and the end of the countdown may both arrive: the panel turns once.
    if (m_declined || m_closing) return;
    m_declined = true;
    if (spContinue) spContinue->broadcastMessage("OnCloseAnim");
    countDown = -1;
    engine::Handle<GameFailWindow> self(this);
    // The delay leaves the continue panel active while its close animations play, since showOver
    // deactivates it. The window may close in those 0.3 seconds, and then the handle is empty and
    // nothing happens.
    InvokeFunc::AddInvokeFunc(kOverDelay, [self] {
        if (auto* w = self.get()) w->showOver();
    });
}

void GameFailWindow::showOver() {
    // A reward that came between the end of the countdown and this turn has continued the run:
    // there is no game over to show, nor a record button to bring back over the playfield.
    if (m_closing) return;
    if (spContinue) spContinue->setActive(false);
    if (spOver) spOver->setActive(true);
    // The run is over: its recording is finished and offered to watch; without one, the record
    // button comes back so that the next run can be armed.
    ReplayButtonWindow::ShowOver();
    if (!ReplayButtonWindow::isReplay) ReplayButtonWindow::TryShow();
    // A good game over without cash asks for a rating (once per install) and never for an
    // interstitial, even when the prompt was already shown: the good moment is not spent on an ad.
    if (CashUtil::isCashOpen() || UserData::getCurrentScore() < kRateMinScore)
        ADWrap::ShowFullPage("GameFail", false);
    else
        GameRateWindow::TryShow();
}

void GameFailWindow::callRespawn() {
    if (m_closing) return;
    engine::Handle<GameFailWindow> self(this);
    ADWrap::ShowVideo(
        [self] {
            // The reward continues the run only while its fail screen is still there: after
            // home or restart there is no run to continue.
            GameFailWindow* w = self.get();
            if (!w || w->m_closing) return;
            w->m_closing = true;
            // A reward that came after the countdown ran out finds the record button back on
            // the screen; the run goes on, so it leaves the playfield again.
            ReplayButtonWindow::Hide();
            w->CloseAnim(
                [] {
                    if (GamePlay::Instance) GamePlay::Instance->Continue();
                },
                kCloseSeconds);
        },
        "respawn");
}

void GameFailWindow::callRestart() {
    if (m_closing) return;
    m_closing = true;
    // The new game starts from the animation's callback and not from the press, so the restart
    // waits for the closing animation.
    CloseAnim(
        [] {
            if (GamePlay::Instance) GamePlay::Instance->Restart();
        },
        kCloseSeconds);
}

void GameFailWindow::callBackHome() {
    if (m_closing) return;
    // Home plays no close animation. The flag still matters, because a video requested earlier may
    // pay out later and its callback checks m_closing before continuing the run.
    m_closing = true;
    MainMenuWindow::Show();
}

void GameFailWindow::openSettings() {
    UIWindow::ShowClass(SettingsWindow::kClassName);
}
void GameFailWindow::openChooseWindow() {
    UIWindow::ShowClass(ChooseSetsWindow::kClassName);
}
void GameFailWindow::openCashWindow() {
    UIWindow::ShowClass(CashWindow::kClassName);
}
void GameFailWindow::openWheelWindow() {
    UIWindow::ShowClass(LuckyWheelWindow::kClassName);
}

// A negative countDown here means that the offer is over. During the 0.3 seconds before showOver
// the continue panel can still be reported as shown.
nlohmann::json GameFailWindow::dumpState() const {
    return {{"countDown", countDown},
            {"continue", NodeTools::IsShown(spContinue)},
            {"over", NodeTools::IsShown(spOver)},
            {"newBest", NodeTools::IsShown(spNewBest)}};
}

}  // namespace game

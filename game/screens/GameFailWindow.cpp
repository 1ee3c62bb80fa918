#include "screens/GameFailWindow.h"

#include <cmath>
#include <cstdio>

#include "core/GameEvent.h"
#include "core/InvokeFunc.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Automation.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlay.h"
#include "screens/GameMainWindow.h"
#include "screens/MainMenuWindow.h"
#include "ui/UIRoot.h"

#if __has_include("platform/ADWrap.h")
#include "platform/ADWrap.h"
#define ZW_HAS_ADWRAP 1
#endif
#if __has_include("screens/InviteCodeWindow.h")
#include "screens/InviteCodeWindow.h"
#define ZW_HAS_INVITE_CODE_WINDOW 1
#endif
#if __has_include("screens/GameRateWindow.h")
#include "screens/GameRateWindow.h"
#define ZW_HAS_RATE_WINDOW 1
#endif
#if __has_include("screens/SettingsWindow.h")
#include "screens/SettingsWindow.h"
#define ZW_HAS_SETTINGS_WINDOW 1
#endif
#if __has_include("screens/ChooseSetsWindow.h")
#include "screens/ChooseSetsWindow.h"
#define ZW_HAS_CHOOSE_WINDOW 1
#endif
#if __has_include("screens/CashWindow.h")
#include "screens/CashWindow.h"
#define ZW_HAS_CASH_WINDOW 1
#endif
#if __has_include("screens/LuckyWheelWindow.h")
#include "screens/LuckyWheelWindow.h"
#define ZW_HAS_WHEEL_WINDOW 1
#endif

namespace game {
namespace {

constexpr std::string_view kModule = "fail";
constexpr float kCloseSeconds = 0.2f;
constexpr int kInviteNoPromptAbove = 30;  // coins; above this the cash switch is recorded instead
constexpr int kInvite10Above = 10;
constexpr int kInvite5From = 6;

void showVideo(UITools::Callback reward, const std::string& source) {
#ifdef ZW_HAS_ADWRAP
    ADWrap::ShowVideo(std::move(reward), source);
#else
    (void)reward;
    engine::log::warn(kModule, "no advertising in this build: the video for '" + source + "' is not shown");
#endif
}

void showFullPage(const std::string& from) {
#ifdef ZW_HAS_ADWRAP
    ADWrap::ShowFullPage(from, false);
#else
    (void)from;
#endif
}

bool tryShowRate() {
#ifdef ZW_HAS_RATE_WINDOW
    return GameRateWindow::TryShow();
#else
    return false;
#endif
}

void showInviteCode() {
#ifdef ZW_HAS_INVITE_CODE_WINDOW
    InviteCodeWindow::Show();
#else
    engine::log::info(kModule, "the invite-code prompt is due, but this build has no such screen");
#endif
}

bool shown(const engine::Node* n) {
    return n && n->activeSelf();
}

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
    UIWindow::RegisterClass<GameFailWindow>("GameFailWindow");
}

GameFailWindow* GameFailWindow::Show() {
    if (!engine::ComponentFactory::has("GameFailWindow"))
        engine::ComponentFactory::registerType<GameFailWindow>("GameFailWindow");
    static bool dumpInstalled = false;
    if (!dumpInstalled) {
        dumpInstalled = true;
        engine::automation::setDumpSection("fail", [] {
            GameFailWindow* w = Instance.get();
            return w ? w->dumpState() : nlohmann::json();
        });
    }
    if (!UIRoot::root) return nullptr;
    GameFailWindow* w = UIRoot::root->createInstance<GameFailWindow>("GameFailWindow");
    Instance = w;
    if (!w) return nullptr;
    return UIRoot::root->showChildWindow(w);
}

void GameFailWindow::Close() {
    if (UIRoot::root) UIRoot::root->closeWindow(Instance.get());
    Instance = nullptr;
}

void GameFailWindow::OnShow() {
    if (spContinue) spContinue->setActive(true);
    if (spOver) spOver->setActive(false);

    engine::Handle<GameFailWindow> self(this);
    updateCoin();
    GameEvent::Register(GameEvent::EvnetKey::CoinEvent, wndName, [self] {
        if (auto* w = self.get()) w->updateCoin();
    });
    updateCash();
    GameEvent::Register(GameEvent::EvnetKey::CashEvent, wndName, [self] {
        if (auto* w = self.get()) w->updateCash();
    });
    if (spCash) spCash->setActive(CashUtil::isCashOpen());

    const int score = UserData::getCurrentScore();
    const int best = UserData::getUserBestScore();
    if (labelScore) labelScore->setText(std::to_string(score));
    if (labelScore2) labelScore2->setText(std::to_string(score));
    if (labelBest) labelBest->setText("BEST " + std::to_string(best));
    const int level = GamePlay::Instance ? GamePlay::Instance->level : 0;
    if (labelLevel) labelLevel->setText("Level " + std::to_string(level));
    // A score that ties the best counts as a new best, 0 on a fresh profile included.
    if (spNewBest) spNewBest->setActive(score == best);

#ifndef ZW_HAS_SETTINGS_WINDOW
    hideUnless(btnSettings, false);
#endif
#ifndef ZW_HAS_CHOOSE_WINDOW
    hideUnless(btnChoose, false);
#endif
#ifndef ZW_HAS_WHEEL_WINDOW
    hideUnless(btnWheel, false);
#endif
#ifdef ZW_HAS_CASH_WINDOW
    hideUnless(btnCash, CashUtil::isCashOpen());
#else
    hideUnless(btnCash, false);
#endif

    invitePrompt();
}

void GameFailWindow::invitePrompt() {
    if (CashUtil::isCashOpen()) return;
    const int coins = UserData::getUserCoin();
    if (coins > kInviteNoPromptAbove) {
        CashUtil::setCashOpen(false);
        CashUtil::initCashOpen();
    } else if (coins > kInvite10Above && !CodePlayerPrefs::GetBool(kInvite10Key, false)) {
        showInviteCode();
        CodePlayerPrefs::SetInt(kInvite10Key, 1);
    } else if (coins >= kInvite5From && !CodePlayerPrefs::GetBool(kInvite5Key, false)) {
        showInviteCode();
        CodePlayerPrefs::SetInt(kInvite5Key, 1);
    }
}

void GameFailWindow::OnClose() {
    GameEvent::Unregister(GameEvent::EvnetKey::CoinEvent, wndName);
    GameEvent::Unregister(GameEvent::EvnetKey::CashEvent, wndName);
}

void GameFailWindow::update(float dt) {
    if (countDown <= 0) return;
    countDown -= dt;
    if (countDown <= 0) {
        callNoRespawn();
        return;
    }
    if (labelCountDown) labelCountDown->setText(std::to_string(static_cast<int>(std::ceil(countDown))));
    if (spRing) spRing->setFillAmount(countDown / kCountDownSeconds);
}

void GameFailWindow::updateCoin() {
    if (labelCoin) labelCoin->setText(std::to_string(UserData::getUserCoin()));
}

void GameFailWindow::updateCash() {
    if (!labelCash) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%.2f", static_cast<double>(CashUtil::getUserCash()));
    labelCash->setText(buf);
}

void GameFailWindow::callNoRespawn() {
    // The decline button and the end of the countdown may both arrive: the panel turns once.
    if (m_declined || m_closing) return;
    m_declined = true;
    if (spContinue) spContinue->broadcastMessage("OnCloseAnim");
    countDown = -1;
    engine::Handle<GameFailWindow> self(this);
    InvokeFunc::AddInvokeFunc(kOverDelay, [self] {
        if (auto* w = self.get()) w->showOver();
    });
}

void GameFailWindow::showOver() {
    if (spContinue) spContinue->setActive(false);
    if (spOver) spOver->setActive(true);
    if (CashUtil::isCashOpen() || UserData::getCurrentScore() < kRateMinScore)
        showFullPage("GameFail");
    else
        tryShowRate();
}

void GameFailWindow::callRespawn() {
    if (m_closing) return;
    engine::Handle<GameFailWindow> self(this);
    showVideo(
        [self] {
            // The reward continues the run only while its fail screen is still there: after
            // home or restart there is no run to continue.
            GameFailWindow* w = self.get();
            if (!w || w->m_closing) return;
            w->m_closing = true;
            w->CloseAnim(
                [] {
                    GamePlay* gp = GamePlay::Instance;
                    if (!gp) return;
                    gp->life = 1;
                    if (auto* hud = GameMainWindow::Instance.get()) hud->setLife(1);
                    gp->PrepareKnife();
                },
                kCloseSeconds);
        },
        "respawn");
}

void GameFailWindow::callRestart() {
    if (m_closing) return;
    m_closing = true;
    CloseAnim(
        [] {
            GamePlay* gp = GamePlay::Instance;
            if (!gp) return;
            gp->m_state = GamePlay::GameState::Playing;
            gp->GameInit();
            gp->LoadGame(1);
        },
        kCloseSeconds);
}

void GameFailWindow::callBackHome() {
    if (m_closing) return;
    m_closing = true;
    MainMenuWindow::Show();
}

void GameFailWindow::openSettings() {
#ifdef ZW_HAS_SETTINGS_WINDOW
    SettingsWindow::Show();
#endif
}

void GameFailWindow::openChooseWindow() {
#ifdef ZW_HAS_CHOOSE_WINDOW
    ChooseSetsWindow::Show();
#endif
}

void GameFailWindow::openCashWindow() {
#ifdef ZW_HAS_CASH_WINDOW
    CashWindow::Show();
#endif
}

void GameFailWindow::openWheelWindow() {
#ifdef ZW_HAS_WHEEL_WINDOW
    LuckyWheelWindow::Show();
#endif
}

nlohmann::json GameFailWindow::dumpState() const {
    return {{"countDown", countDown},
            {"continue", shown(spContinue)},
            {"over", shown(spOver)},
            {"newBest", shown(spNewBest)}};
}

}  // namespace game

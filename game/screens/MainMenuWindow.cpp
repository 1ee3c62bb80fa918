#include "screens/MainMenuWindow.h"

#include "screens/BalanceLabels.h"
#include <algorithm>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "core/DataCache.h"
#include "core/GameEvent.h"
#include "content/GameLocalizationWrap.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "gameplay/GamePlay.h"
#include "engine/Camera.h"
#include "screens/Links.h"
#include "engine/Node.h"
#include "engine/Preload.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ADWrap.h"
#include "screens/CashRankWindow.h"
#include "screens/CashWindow.h"
#include "screens/ChooseSetsWindow.h"
#include "screens/GameMainWindow.h"
#include "screens/InviteWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "screens/SettingsWindow.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "menu";
constexpr float kReadyAdFloor = 0.6f;      // an interstitial ready before the cash decision
constexpr float kDecidedFloor = 0.3f;      // the cash decision is in
constexpr float kDecidedReadyAd = 0.95f;   // decided and an interstitial ready
constexpr float kUndecidedCeiling = 0.9f;  // where the bar waits for the cash decision

// The screens the menu's buttons open, by window class; a screen this build lacks keeps its
// button hidden.

}  // namespace

engine::Handle<MainMenuWindow> MainMenuWindow::Instance;

void MainMenuWindow::describe(engine::ClassInfo<MainMenuWindow>& c) {
    c.base<UIWindow>();
    c.field("spKnife", &MainMenuWindow::spKnife);
    c.field("labelCoin", &MainMenuWindow::labelCoin);
    c.field("labelCash", &MainMenuWindow::labelCash);
    c.field("normalNode", &MainMenuWindow::normalNode);
    c.field("loadingNode", &MainMenuWindow::loadingNode);
    c.field("bar", &MainMenuWindow::bar);
    c.field("labelBest", &MainMenuWindow::labelBest);
    c.field("spCash", &MainMenuWindow::spCash);
    c.field("btnSettings", &MainMenuWindow::btnSettings);
    c.field("btnChoose", &MainMenuWindow::btnChoose);
    c.field("btnCash", &MainMenuWindow::btnCash);
    c.field("btnInvite", &MainMenuWindow::btnInvite);
    c.field("btnRank", &MainMenuWindow::btnRank);
    c.field("btnWheel", &MainMenuWindow::btnWheel);
    c.handler("StartGame", &MainMenuWindow::StartGame);
    c.handler("openSettings", &MainMenuWindow::openSettings);
    c.handler("openChooseWindow", &MainMenuWindow::openChooseWindow);
    c.handler("openCashWindow", &MainMenuWindow::openCashWindow);
    c.handler("openInviteWindow", &MainMenuWindow::openInviteWindow);
    c.handler("openRankWindow", &MainMenuWindow::openRankWindow);
    c.handler("openWheelWindow", &MainMenuWindow::openWheelWindow);
    c.handler("openTerms", &MainMenuWindow::openTerms);
}

MainMenuWindow* MainMenuWindow::Show() {
    UIRoot::installInstanceDump("menu", Instance);
    return UIRoot::showMainInstance(Instance, kModule, "the main menu");
}

void MainMenuWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void MainMenuWindow::OnShow() {
    updateKnifeSprite();
    BalanceLabels::Follow(*this);
    if (labelBest) labelBest->setText(GameLocalizationWrap::Compose("Best", StringTools::ToText(UserData::getUserBestScore())));
    showButtons();
    if (DataCache::Get(CacheKeys::enterGame, false)) {
        loadOver();
        return;
    }
    DataCache::Set(CacheKeys::enterGame, true);
    showLoading();
}

namespace {
// The loading panel covers the screen: while it shows, the world behind it is not drawn, so the
// first frame decodes no picture of the game's it would hide (they come with the preload).
void showWorld(bool shown) {
    if (GamePlay* gp = GamePlay::Instance; gp && gp->mainCamera) gp->mainCamera->setEnabled(shown);
}
}  // namespace

void MainMenuWindow::showLoading() {
    showWorld(false);
    loadnum = kLoadingStart;
    m_loadingTime = 0;
    if (bar) bar->setFillAmount(loadnum);
}

void MainMenuWindow::showButtons() {
    const bool cashOpen = CashUtil::isCashOpen();
    NodeTools::SetShown(spCash, cashOpen);
    // The template decides these buttons; only a missing screen overrides it.
    if (!UIWindow::HasClass(SettingsWindow::kClassName)) NodeTools::SetShown(btnSettings, false);
    if (!UIWindow::HasClass(ChooseSetsWindow::kClassName)) NodeTools::SetShown(btnChoose, false);
    if (!UIWindow::HasClass(InviteWindow::kClassName)) NodeTools::SetShown(btnInvite, false);
    if (!UIWindow::HasClass(LuckyWheelWindow::kClassName)) NodeTools::SetShown(btnWheel, false);
    NodeTools::SetShown(btnCash, cashOpen && UIWindow::HasClass(CashWindow::kClassName));
    NodeTools::SetShown(btnRank, cashOpen && UIWindow::HasClass(CashRankWindow::kClassName));
}

void MainMenuWindow::OnClose() {
    showWorld(true);  // replaced while loading (a game started from outside, the sample screens)
    BalanceLabels::Unfollow(*this);
}

void MainMenuWindow::update(float dt) {
    if (!loaded) updateLoading(dt);
}

void MainMenuWindow::updateLoading(float dt) {
    m_loadingTime += dt;
    loadnum += dt / 10.0f;
    const bool adReady = ADWrap::IsFullPagePrepared();
    if (adReady && loadnum < kReadyAdFloor) loadnum = kReadyAdFloor;
    // Past the limit the bar behaves as if the decision were in: the menu must not wait forever
    // for a companion that never answers.
    if (CashUtil::isInited() || m_loadingTime >= kLoadingLimitSeconds) {
        loadnum = std::max(loadnum, kDecidedFloor);
        if (adReady && loadnum < kDecidedReadyAd) loadnum = kDecidedReadyAd;
    } else {
        loadnum = std::min(kUndecidedCeiling, loadnum);
    }
    // The pictures the game and its screens show are being decoded: the bar is no further on
    // than they are (off screen they count as ready at once).
    loadnum = std::min(loadnum, kLoadingStart + (1.0f - kLoadingStart) * engine::preload::progress().fraction());
    loadnum = std::min(1.0f, loadnum);
    if (bar) bar->setFillAmount(loadnum);
    if (loadnum >= 1.0f) loadOver();
}

void MainMenuWindow::loadOver() {
    if (loaded) return;
    loaded = true;
    NodeTools::SetShown(normalNode, true);
    NodeTools::SetShown(loadingNode, false);
    showWorld(true);
    // The cash decision may have come in while the bar filled.
    showButtons();
    updateCash();
    ADWrap::ShowBanner();
    if (CodePlayerPrefs::Get(StoredKeys::firstEnter))
        ADWrap::ShowFullPage("MainWindow", true);
    else
        CodePlayerPrefs::Set(StoredKeys::firstEnter, true);
}

void MainMenuWindow::updateKnifeSprite() {
    if (!spKnife) return;
    const int id = CodePlayerPrefs::Get(StoredKeys::userKnifeId);
    spKnife->setSprite("knife/" + std::to_string(id));
    spKnife->setNativeSize();
}

void MainMenuWindow::updateCoin() {
    BalanceLabels::ShowCoins(labelCoin);
}

void MainMenuWindow::updateCash() {
    BalanceLabels::ShowCash(labelCash);
}

void MainMenuWindow::StartGame() {
    GameMainWindow::Show();
}

void MainMenuWindow::openSettings() {
    UIWindow::ShowClass(SettingsWindow::kClassName);
}
void MainMenuWindow::openChooseWindow() {
    UIWindow::ShowClass(ChooseSetsWindow::kClassName);
}
void MainMenuWindow::openCashWindow() {
    UIWindow::ShowClass(CashWindow::kClassName);
}
void MainMenuWindow::openInviteWindow() {
    UIWindow::ShowClass(InviteWindow::kClassName);
}
void MainMenuWindow::openRankWindow() {
    UIWindow::ShowClass(CashRankWindow::kClassName);
}
void MainMenuWindow::openWheelWindow() {
    UIWindow::ShowClass(LuckyWheelWindow::kClassName);
}

void MainMenuWindow::openTerms() {
    // Always the build's own host over TLS, whatever replaced the remote switch's address.
    Links::Open(std::string(BuildSettings::REMOTE_CONFIG_HOST) + kTermsPath);
}

nlohmann::json MainMenuWindow::dumpState() const {
    return {{"loaded", loaded},
            {"loadnum", loadnum},
            {"bar", bar ? bar->fillAmount() : 0.0f},
            {"normal", NodeTools::IsShown(normalNode)},
            {"loading", NodeTools::IsShown(loadingNode)},
            {"knife", spKnife ? spKnife->sprite() : std::string()}};
}

}  // namespace game

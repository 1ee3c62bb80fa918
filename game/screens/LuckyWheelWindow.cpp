#include "screens/LuckyWheelWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Logs.h"
#include "core/StringTools.h"
#include "core/TimeUtil.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlay.h"
#include "platform/ADWrap.h"
#include "screens/CashGetTipWindow.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "wheel";
constexpr float kMaxCashChance = 0.5f;
constexpr float kJitter = 10.0f;
constexpr float kPopupIn = 0.2f, kPopupHold = 1.0f, kPopupOut = 0.2f;

const std::vector<bool> kNoChests(LuckyWheelWindow::kChests, false);

// The chest table: spins needed, video source, cash factor, coin draw (factor x [lo, hi]).
struct Chest {
    int spins;
    const char* source;
    double cashFactor;
    int coinFactor, coinLo, coinHi;
};
constexpr Chest kChestTable[LuckyWheelWindow::kChests] = {
    {5, "wheelChest1", 1.0, 1, 5, 19},
    {10, "wheelChest2", 1.5, 2, 4, 14},
    {15, "wheelChest3", 2.0, 3, 4, 14},
    {20, "wheelChest4", 2.5, 4, 4, 11},
};

std::vector<bool> storedChests() {
    std::vector<bool> get = StringTools::StringToBoolList(
        CodePlayerPrefs::Get(StoredKeys::luckyWheelGet));
    get.resize(LuckyWheelWindow::kChests, false);
    return get;
}

// A whole number of cents times a factor, rounded to cents with halves to the even cent.
float cashTimes(float amount, double factor) {
    const double cents = std::nearbyint(std::llround(double(amount) * 100.0) * factor);
    return static_cast<float>(cents / 100.0);
}

int drawInt(int lo, int hiInclusive) {
    return engine::Random::range(lo, hiInclusive + 1);
}

// The gameplay controller's level reads 10 while a prize is worked out; the old one comes back.
class LevelAtTen {
public:
    LevelAtTen() {
        if (GamePlay::Instance) {
            m_saved = GamePlay::Instance->level;
            GamePlay::Instance->level = LuckyWheelWindow::kSpinLevel;
        }
    }
    void restore() {
        if (m_saved && GamePlay::Instance) GamePlay::Instance->level = *m_saved;
        m_saved.reset();
    }

private:
    std::optional<int> m_saved;
};

// The notice takes its amount as text through the registry's value form of ShowClass; a build
// whose registry has no value form still opens it (it then shows no amount).
template <class Registry>
bool showNotice(std::string_view amount) {
    if constexpr (requires { Registry::ShowClass(CashGetTipWindow::kClassName, amount); })
        return Registry::ShowClass(CashGetTipWindow::kClassName, amount);
    else
        return Registry::ShowClass(CashGetTipWindow::kClassName);
}

void payCash(float amount) {
    CashUtil::changeUserCash(amount);
    if (!UIWindow::HasClass(CashGetTipWindow::kClassName)) {
        Logs::In(kModule).info("cash paid; this build has no payment notice to show it");
        return;
    }
    showNotice<UIWindow>(StringTools::ToText(amount));
}

void payCoins(int coins) {
    UserData::changeUserCoin(coins);
    if (LuckyWheelWindow* w = LuckyWheelWindow::Instance.get()) w->showCoinPopup(coins);
}

// The spin in progress; it outlives a window closed halfway.
struct Spin {
    bool active = false;
    int result = -1;
    float target = 0;
    LevelAtTen level;
};
Spin g_spin;
int g_lastResult = -1;

void finishSpin() {
    if (!g_spin.active) return;
    g_spin.active = false;
    if (LuckyWheelWindow* w = LuckyWheelWindow::Instance.get()) w->isAnim = false;
    if (g_spin.result % 2 == 1)
        payCoins(drawInt(5, 19));
    else
        payCash(CashUtil::GetThisTimeGetNum(1));
    g_spin.level.restore();
}

int drawResult() {
    const float r = engine::Random::value();
    const float p = std::min(kMaxCashChance, CashUtil::getUseCashRate());
    if (r < p) {
        constexpr int cash[] = {0, 2, 6};
        return cash[engine::Random::range(0, 3)];
    }
    constexpr int coins[] = {3, 5};
    return coins[engine::Random::range(0, 2)];
}

void openChest(int chest) {
    // The flags belong to the stored day; a window open meanwhile is brought in step below.
    std::vector<bool> get = storedChests();
    if (get[static_cast<size_t>(chest - 1)]) return;
    const Chest& c = kChestTable[chest - 1];
    LevelAtTen level;
    if (CashUtil::isThisTimeUseCash()) {
        payCash(cashTimes(CashUtil::GetThisTimeGetNum(1), c.cashFactor));
    } else {
        payCoins(c.coinFactor * drawInt(c.coinLo, c.coinHi));
    }
    level.restore();
    get[static_cast<size_t>(chest - 1)] = true;
    CodePlayerPrefs::Set(StoredKeys::luckyWheelGet, StringTools::ListToString(get));
    if (LuckyWheelWindow* w = LuckyWheelWindow::Instance.get()) {
        w->currentGet = get;
        w->updateEff();
    }
}

}  // namespace

engine::Handle<LuckyWheelWindow> LuckyWheelWindow::Instance;

void LuckyWheelWindow::describe(engine::ClassInfo<LuckyWheelWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCount", &LuckyWheelWindow::labelCount);
    c.field("spVideo", &LuckyWheelWindow::spVideo);
    c.field("wheel", &LuckyWheelWindow::wheel);
    c.field("bar", &LuckyWheelWindow::bar);
    c.field("effs", &LuckyWheelWindow::effs);
    c.field("apple", &LuckyWheelWindow::apple);
    c.field("appleCount", &LuckyWheelWindow::appleCount);
    c.field("spGot", &LuckyWheelWindow::spGot);
    c.handler("callHome", &LuckyWheelWindow::callHome);
    c.handler("callPlay", &LuckyWheelWindow::callPlay);
    c.handler("callChest1", &LuckyWheelWindow::callChest1);
    c.handler("callChest2", &LuckyWheelWindow::callChest2);
    c.handler("callChest3", &LuckyWheelWindow::callChest3);
    c.handler("callChest4", &LuckyWheelWindow::callChest4);
}

LuckyWheelWindow* LuckyWheelWindow::Show() {
    UIRoot::installInstanceDump("wheel", Instance);
    return UIRoot::showChildInstance(Instance);
}

void LuckyWheelWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void LuckyWheelWindow::OnShow() {
    currentCount = CodePlayerPrefs::Get(StoredKeys::luckyWheelCount);
    currentGet = storedChests();
    const int today = TimeUtil::GetCurrentDay();
    if (CodePlayerPrefs::Get(StoredKeys::luckyWheelDay) != today) {
        CodePlayerPrefs::Set(StoredKeys::luckyWheelDay, today);
        currentCount = 0;
        CodePlayerPrefs::Set(StoredKeys::luckyWheelCount, 0);
        currentGet = kNoChests;
        CodePlayerPrefs::Set(StoredKeys::luckyWheelGet, StringTools::ListToString(currentGet));
    }
    if (apple) apple->setLocalScale({0.001f, 0.001f, 0.001f});
    updateCount();
}

void LuckyWheelWindow::OnClose() {
    // The turn dies with the wheel: its prize is paid now, and the level comes back.
    if (isAnim) finishSpin();
}

void LuckyWheelWindow::updateCount() {
    if (currentCount > kFreeSpins - 1) {
        if (labelCount) labelCount->setText("");
        NodeTools::SetShown(spVideo, true);
    } else {
        if (labelCount) labelCount->setText("(" + StringTools::ToText(currentCount) + "/5)");
        NodeTools::SetShown(spVideo, false);
    }
    if (bar) bar->setFillAmount(static_cast<float>(std::min(kBarSpins, currentCount)) / kBarSpins);
    updateEff();
}

void LuckyWheelWindow::updateEff() {
    for (int i = 0; i < kChests; ++i) {
        const bool got = currentGet[static_cast<size_t>(i)];
        if (static_cast<size_t>(i) < effs.size())
            NodeTools::SetShown(effs[static_cast<size_t>(i)], currentCount >= kChestTable[i].spins && !got);
        if (static_cast<size_t>(i) < spGot.size()) NodeTools::SetShown(spGot[static_cast<size_t>(i)], got);
    }
}

void LuckyWheelWindow::callHome() {
    CloseAnim(nullptr, kCloseAnimTime);
}

void LuckyWheelWindow::callPlay() {
    if (isAnim) return;
    if (currentCount > kFreeSpins - 1) {
        engine::Handle<LuckyWheelWindow> self(this);
        ADWrap::ShowVideo(
            [self] {
                LuckyWheelWindow* w = self.get();
                // A window gone by now cannot turn; the video still buys its spin.
                if (!w) {
                    CodePlayerPrefs::Set(StoredKeys::luckyWheelCount, CodePlayerPrefs::Get(StoredKeys::luckyWheelCount) + 1);
                    g_spin.active = true;
                    g_spin.result = g_lastResult = drawResult();
                    g_spin.level = LevelAtTen();
                    finishSpin();
                    return;
                }
                if (!w->isAnim) w->spin();
            },
            kVideoSource);
        return;
    }
    spin();
}

void LuckyWheelWindow::spin() {
    ++currentCount;
    CodePlayerPrefs::Set(StoredKeys::luckyWheelCount, currentCount);
    goReward();
    updateCount();
}

float LuckyWheelWindow::TargetAngle(int result, float jitter) {
    return jitter + static_cast<float>(result) * 45.0f + 1440.0f + 22.5f;
}

void LuckyWheelWindow::goReward() {
    isAnim = true;
    g_spin.active = true;
    g_spin.level = LevelAtTen();
    g_spin.result = g_lastResult = drawResult();
    g_spin.target = TargetAngle(g_spin.result, engine::Random::range(-kJitter, kJitter));
    if (!wheel) {
        finishSpin();
        return;
    }
    engine::Vec3 e = wheel->localEulerAngles();
    e.z = std::fmod(e.z, 360.0f);
    wheel->setLocalEulerAngles(e);
    engine::Tween::rotate(wheel, {0, 0, g_spin.target}, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .setEase(engine::Ease::InOutSine)
        .onComplete([] { finishSpin(); });
}

void LuckyWheelWindow::showCoinPopup(int coins) {
    if (appleCount) appleCount->setText("+" + StringTools::ToText(coins));
    if (!apple) return;
    engine::Node* popup = apple;
    engine::Tween::kill(popup);
    engine::Tween::scale(popup, 1.0f, kPopupIn).onComplete([popup] {
        engine::Tween::scale(popup, 0.001f, kPopupOut).setDelay(kPopupHold);
    });
}

void LuckyWheelWindow::callChest(int chest) {
    const Chest& c = kChestTable[chest - 1];
    if (currentCount < c.spins || currentGet[static_cast<size_t>(chest - 1)]) return;
    ADWrap::ShowVideo([chest] { openChest(chest); }, c.source);
}

nlohmann::json LuckyWheelWindow::dumpState() const {
    nlohmann::json effShown = nlohmann::json::array();
    for (engine::Node* n : effs) effShown.push_back(NodeTools::IsShown(n));
    return {{"count", currentCount},
            {"get", currentGet},
            {"effs", effShown},
            {"video", NodeTools::IsShown(spVideo)},
            {"bar", bar ? bar->fillAmount() : 0.0f},
            {"isAnim", isAnim},
            {"lastResult", g_lastResult},
            {"target", g_spin.target},
            {"angle", wheel ? wheel->localEulerAngles().z : 0.0f},
            {"popupScale", apple ? apple->localScale().x : 0.0f},
            {"day", CodePlayerPrefs::Get(StoredKeys::luckyWheelDay)}};
}

}  // namespace game

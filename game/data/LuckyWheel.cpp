/*
 * Draws and pays the wheel's spins and chests, and keeps the day's count and chest flags in the
 * preference store. A turning spin goes through startSpin and later finishSpin, which share
 * g_spin; spinAtOnce runs the same draw and payment in one call, without an angle. Coins go to
 * UserData and cash to CashUtil before a Prize is returned, so a caller must not pay it again.
 * openToday has to run first on a new day, since countSpin and openChest use the stored values
 * without looking at the date.
 */
#include "data/LuckyWheel.h"

#include <algorithm>
#include <cmath>

#include "core/StringTools.h"
#include "core/TimeUtil.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {
namespace {

// Row i - 1 belongs to chest i. Chest 3, for example, needs 15 spins and pays 3 x (4 to 14), so 12
// to 42 coins, or twice one cash payment.
constexpr LuckyWheel::Chest kChestTable[LuckyWheel::kChests] = {
    {5, "wheelChest1", 1.0, 1, 5, 19},
    {10, "wheelChest2", 1.5, 2, 4, 14},
    {15, "wheelChest3", 2.0, 3, 4, 14},
    {20, "wheelChest4", 2.5, 4, 4, 11},
};
constexpr int kSpinCoinsLo = 5, kSpinCoinsHi = 19;

LuckyWheel::LevelSlot g_levelSlot;

int* levelSlot() {
    return g_levelSlot ? g_levelSlot() : nullptr;
}

// The controller's level reads 10 while a prize is worked out; restore() gives the old one back.
class LevelAtTen {
public:
    void raise() {
        if (int* level = levelSlot()) {
            m_saved = *level;
            *level = LuckyWheel::kSpinLevel;
        }
    }
    // The slot is asked again because the controller may have gone since raise(). The saved level
    // is dropped either way, so a second call changes nothing.
    void restore() {
        if (int* level = levelSlot(); level && m_saved) *level = *m_saved;
        m_saved.reset();
    }

private:
    std::optional<int> m_saved;
};

// The spin in progress; it outlives a window closed halfway.
struct SpinState {
    bool active = false;
    int result = -1;
    float target = 0;
    LevelAtTen level;
};
SpinState g_spin;
int g_lastResult = -1;

const std::vector<bool> kNoChests(LuckyWheel::kChests, false);

std::vector<bool> storedChests() {
    std::vector<bool> got = StringTools::StringToBoolList(CodePlayerPrefs::Get(StoredKeys::luckyWheelGet));
    // Fits the list to four flags, a missing one reading as not collected, so openChest can index
    // it directly.
    got.resize(LuckyWheel::kChests, false);
    return got;
}

int drawInt(int lo, int hiInclusive) {
    return engine::Random::range(lo, hiInclusive + 1);
}

// finishSpin tells the two kinds apart by parity, so cash segments must stay even and coin
// segments odd. With a cash rate of 0.8 the cap leaves p at 0.5.
int drawResult() {
    const float r = engine::Random::value();
    const float p = std::min(LuckyWheel::kMaxCashChance, CashUtil::getUseCashRate());
    if (r < p) {
        constexpr int cash[] = {0, 2, 6};
        return cash[engine::Random::range(0, 3)];
    }
    constexpr int coins[] = {3, 5};
    return coins[engine::Random::range(0, 2)];
}

LuckyWheel::Prize payCoins(int coins) {
    UserData::changeUserCoin(coins);
    return {false, coins, 0};
}

LuckyWheel::Prize payCash(float amount) {
    CashUtil::changeUserCash(amount);
    return {true, 0, amount};
}

void begin() {
    // A second raise() would save the 10 already in place as the old level, and the real one would
    // be lost.
    ZW_ASSERT(!g_spin.active, "LuckyWheel: a spin started while another was still running");
    g_spin.active = true;
    // Comes before the draw, so the cash rate is also read with the level at 10.
    g_spin.level.raise();
    g_spin.result = g_lastResult = drawResult();
}

}  // namespace

const LuckyWheel::Chest& LuckyWheel::chest(int chest) {
    ZW_ASSERT(chest >= 1 && chest <= kChests, "LuckyWheel: chests are numbered 1 to 4");
    return kChestTable[chest - 1];
}

LuckyWheel::Day LuckyWheel::openToday() {
    Day day{CodePlayerPrefs::Get(StoredKeys::luckyWheelCount), storedChests()};
    const int today = TimeUtil::GetCurrentDay();
    // Any difference counts as a new day, an earlier date included.
    if (CodePlayerPrefs::Get(StoredKeys::luckyWheelDay) != today) {
        CodePlayerPrefs::Set(StoredKeys::luckyWheelDay, today);
        day.count = 0;
        CodePlayerPrefs::Set(StoredKeys::luckyWheelCount, 0);
        day.got = kNoChests;
        CodePlayerPrefs::Set(StoredKeys::luckyWheelGet, StringTools::ListToString(day.got));
    }
    return day;
}

// 7 spins fill 0.35 of the bar; from 20 on it stays at 1.
float LuckyWheel::barFill(int count) {
    return static_cast<float>(std::min(kBarSpins, count)) / kBarSpins;
}

bool LuckyWheel::chestOpenable(int i, int count, const std::vector<bool>& got) {
    const size_t at = static_cast<size_t>(i - 1);
    return count >= chest(i).spins && !(at < got.size() && got[at]);
}

int LuckyWheel::countSpin() {
    const int count = CodePlayerPrefs::Get(StoredKeys::luckyWheelCount) + 1;
    CodePlayerPrefs::Set(StoredKeys::luckyWheelCount, count);
    return count;
}

LuckyWheel::Spin LuckyWheel::startSpin() {
    begin();
    g_spin.target = TargetAngle(g_spin.result, engine::Random::range(-kJitter, kJitter));
    return {g_spin.result, g_spin.target};
}

std::optional<LuckyWheel::Prize> LuckyWheel::finishSpin() {
    if (!g_spin.active) return std::nullopt;
    // Cleared before paying, so a later call for the same spin gets nullopt and pays nothing.
    g_spin.active = false;
    const Prize prize = g_spin.result % 2 == 1 ? payCoins(drawInt(kSpinCoinsLo, kSpinCoinsHi))
                                               : payCash(CashUtil::GetThisTimeGetNum(1));
    // Only after the payment, whose amount is computed while the level is still 10.
    g_spin.level.restore();
    return prize;
}

LuckyWheel::Prize LuckyWheel::spinAtOnce() {
    countSpin();
    begin();
    return *finishSpin();
}

bool LuckyWheel::spinning() {
    return g_spin.active;
}

int LuckyWheel::lastResult() {
    return g_lastResult;
}

float LuckyWheel::lastTarget() {
    return g_spin.target;
}

std::optional<LuckyWheel::Opened> LuckyWheel::openChest(int i) {
    const Chest& c = chest(i);
    // The flags belong to the stored day, whatever a window open meanwhile holds.
    std::vector<bool> got = storedChests();
    // The spin count is not looked at here; chestOpenable is the call that compares it.
    if (got[static_cast<size_t>(i - 1)]) return std::nullopt;
    // Nests inside a running spin: this one then saves 10 and puts 10 back, while the spin's own
    // saved level stays untouched.
    LevelAtTen level;
    level.raise();
    const Prize prize = CashUtil::isThisTimeUseCash() ? payCash(chestCash(i, CashUtil::GetThisTimeGetNum(1)))
                                                      : payCoins(c.coinFactor * drawInt(c.coinLo, c.coinHi));
    level.restore();
    got[static_cast<size_t>(i - 1)] = true;
    CodePlayerPrefs::Set(StoredKeys::luckyWheelGet, StringTools::ListToString(got));
    return Opened{prize, got};
}

float LuckyWheel::TargetAngle(int result, float jitter) {
    return jitter + static_cast<float>(result) * 45.0f + 1440.0f + 22.5f;
}

float LuckyWheel::chestCash(int i, float payment) {
    // A payment is a whole number of cents; the product is rounded to cents, halves to even.
    const double cents = std::nearbyint(std::llround(double(payment) * 100.0) * chest(i).cashFactor);
    return static_cast<float>(cents / 100.0);
}

void LuckyWheel::setLevelSlot(LevelSlot slot) {
    g_levelSlot = std::move(slot);
}

void LuckyWheel::resetForTests() {
    g_spin = SpinState();
    g_lastResult = -1;
    g_levelSlot = nullptr;
}

}  // namespace game

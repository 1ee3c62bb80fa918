#include "data/CashUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/CodePlayerPrefs.h"
#include "data/DataEvents.h"
#include "engine/Random.h"

namespace game {
namespace {

// Rows must stay in ascending order of their bound, because bandFor takes the first match. A
// balance of exactly 5 belongs to the second row, since bounds are exclusive.
constexpr std::array<CashUtil::Band, 10> kBands = {{
    {5, 1.5f, 3.0f, 50},
    {15, 1.2f, 2.2f, 45},
    {25, 0.9f, 1.8f, 40},
    {35, 0.5f, 1.1f, 35},
    {45, 0.3f, 0.6f, 30},
    {55, 0.2f, 0.4f, 25},
    {65, 0.15f, 0.3f, 20},
    {75, 0.1f, 0.2f, 15},
    {85, 0.05f, 0.1f, 10},
    {95, 0.02f, 0.06f, 5},
}};

constexpr float kMinPayment = 0.01f;
// Below this balance every reward is cash: a new player sees the feature at once.
constexpr float kAlwaysCashBelow = 2.0f;
// Without a game running (no level source installed) the formulas see the first level.
constexpr int kLevelWithoutGame = 1;

CashUtil::LevelSource g_levelSource;

}  // namespace

constinit CachedNumber<float> CashUtil::_userCashCache{StoredKeys::userCash, &DataEvents::announceCashChanged,
                                                       kMaxCash};

bool CashUtil::isCashOpen() {
    return _cashOpen;
}

bool CashUtil::isInited() {
    return inited;
}

bool CashUtil::hasRecord() {
    return CodePlayerPrefs::Has(StoredKeys::userCashOpen);
}

void CashUtil::initCashOpen() {
    if (!hasRecord()) {
        DataEvents::askNativeQuery();
        return;
    }
    _cashOpen = CodePlayerPrefs::Get(StoredKeys::userCashOpen);
    if (_cashOpen && getUserCash() < kOpenMinimum) {
        _cashOpen = false;
        CodePlayerPrefs::Set(StoredKeys::userCashOpen, false);
    }
    inited = true;
}

void CashUtil::setCashOpen(bool b) {
    (void)b;  // the game never records an open decision itself
    if (!hasRecord()) DataEvents::logAnalyticsEvent("def_ori");
    CodePlayerPrefs::Set(StoredKeys::userCashOpen, false);
}

float CashUtil::getUserCash() {
    return _userCashCache.get();
}

float CashUtil::changeUserCash(float dn) {
    return _userCashCache.change(dn);
}

void CashUtil::setUserCash(float num) {
    _userCashCache.set(num);
}

const CashUtil::Band* CashUtil::bandFor(float cash) {
    for (const Band& band : kBands)
        if (cash < band.below) return &band;
    return nullptr;
}

float CashUtil::rateFor(bool open, float cash, int level) {
    if (!open) return 0;
    if (cash < kAlwaysCashBelow) return 1;
    const Band* band = bandFor(cash);
    if (!band) return 0;
    const float l = static_cast<float>(level);
    // The chance rises with the level and falls with the balance: at level 1 a balance of 3 gives
    // 51/61, about 0.84, and a balance of 50 gives 26/61, about 0.43.
    return (l + band->k) / (l + 60.0f);
}

float CashUtil::paymentDivisor(int count, int level) {
    // Below level 11 the count weighs half as much again: 2 pieces divide by 4.5 at level 10 and
    // by 3 at level 11. The floor of 1 keeps a count of 0 from dividing by zero.
    float d = level < 11 ? static_cast<float>(count) * 1.5f : static_cast<float>(count);
    d *= 1.5f;
    return std::max(1.0f, d);
}

float CashUtil::paymentForDraw(float r, int count, int level) {
    const float v = r / paymentDivisor(count, level) * 100.0f;
    // Ties go to the even neighbour (the default rounding mode).
    const float cents = std::nearbyint(v);
    // A draw of 2.0 for 2 pieces at level 5 is 44.4 cents, paid as 0.44. Small draws can round to
    // 0 cents, and the minimum lifts those to 0.01.
    return std::max(cents / 100.0f, kMinPayment);
}

float CashUtil::paymentFor(float cash, int level, int count) {
    const Band* band = bandFor(cash);  // none from 95 up and for a balance that is not a number
    if (!band) return kMinPayment;
    return paymentForDraw(engine::Random::range(band->lo, band->hi), count, level);
}

float CashUtil::GetThisTimeGetNum(int _count) {
    return paymentFor(getUserCash(), currentLevel(), _count);
}

float CashUtil::getUseCashRate() {
    return rateFor(isCashOpen(), getUserCash(), currentLevel());
}

bool CashUtil::isThisTimeUseCash() {
    // The comparison is strict, so a rate of 0 is not met even by a draw of 0.
    return engine::Random::value() < getUseCashRate();
}

void CashUtil::setLevelSource(LevelSource source) {
    g_levelSource = std::move(source);
}

int CashUtil::currentLevel() {
    return g_levelSource ? g_levelSource() : kLevelWithoutGame;
}

void CashUtil::resetForTests() {
    _cashOpen = false;
    inited = false;
    _userCashCache.forget();
}

}  // namespace game

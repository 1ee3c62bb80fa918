// The cash balance (dollars, a 32-bit float, every payment a whole number of cents) and the
// switch that says whether the cash feature is open on this device.
//   The switch opens only where a recorded decision above 0 is found in the store and the
//   balance is at least $30 when it is read; the game itself only ever records the closed
//   decision (0), so once any decision source runs, the feature stays closed.
//   Two formulas make cash scarcer as the balance grows: the chance that a reward is paid in
//   cash, and the size of one payment. Both depend on the current level (the gameplay
//   controller installs a level source; outside a game the callers set the level they want).
//   The balance as read is never above 95; every change is stored at once and announced as
//   "CashEvent" (a CachedNumber, as the coins are).
// Main thread only.
#pragma once
#include <functional>
#include <string>

#include "data/CachedNumber.h"

namespace game {

class CashUtil {
public:
    static constexpr float kMaxCash = 95.0f;
    static constexpr float kOpenMinimum = 30.0f;

    static bool isCashOpen();
    // Whether the switch was read from a recorded decision in this run.
    static bool isInited();
    static bool hasRecord();
    // Reads the recorded decision, or asks the phone-side companion when there is none.
    static void initCashOpen();
    // Records the (always closed) decision; the argument is only the caller's verdict. Callers
    // run initCashOpen() right after.
    static void setCashOpen(bool b);

    static float getUserCash();
    static float changeUserCash(float dn);
    static void setUserCash(float num);

    // One cash payment for a reward of _count pieces at the current level and balance.
    static float GetThisTimeGetNum(int _count);
    // Probability 0..1 that a reward is paid in cash.
    static float getUseCashRate();
    static bool isThisTimeUseCash();

    // The formulas with every input explicit (the inspector and tests use these).
    static float rateFor(bool open, float cash, int level);
    static float paymentDivisor(int count, int level);
    // Draws from the engine's random source.
    static float paymentFor(float cash, int level, int count);
    // The payment for a given draw r from the band's range.
    static float paymentForDraw(float r, int count, int level);
    struct Band {
        float below;   // the band holds balances strictly below this
        float lo, hi;  // range of the draw r of one payment
        float k;       // the K of the cash probability
    };
    // The first band whose bound the balance is below; null from 95 up (and for not a number).
    static const Band* bandFor(float cash);

    // Current level for both formulas; installed by the gameplay controller.
    using LevelSource = std::function<int()>;
    static void setLevelSource(LevelSource source);
    static int currentLevel();

    // Back to the state at program start (tests, the inspector).
    static void resetForTests();

private:
    static inline bool _cashOpen = false;
    static inline bool inited = false;
    static CachedNumber<float> _userCashCache;
};

}  // namespace game

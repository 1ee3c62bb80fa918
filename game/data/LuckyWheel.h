// LuckyWheel: the rules of the daily lucky wheel, apart from its window.
//   The day: spins made on the stored day ("LuckyWheelCount"), that day ("LuckyWheelDay") and
//   the four chests' flags ("LuckyWheelGet"). A new day is found only when the wheel opens
//   (openToday), so a wheel left open across midnight keeps the old day's counts.
//   Spins: 5 free a day, every further one for a rewarded video; a spin counts at its start.
//   Its result is a cash segment (0, 2, 6) with probability min(0.5, cash rate), else a coin
//   segment (3, 5); a coin segment pays 5 to 19 coins, a cash segment one cash payment.
//   Chests: chest i opens after 5 x i spins of the day, once, and pays cash on one draw of the
//   cash chance, else coins, per its row of the chest table.
//   Every prize is worked out with the gameplay controller's level at 10 (the cash formulas
//   then compute as for level 10) and the level is given back once it is paid. The controller
//   is reached through a level slot its owner installs; without one no level is touched.
//   The spin in progress belongs to no window: it is paid once, when its turn ends or when
//   the window goes first. The model pays; the caller shows the prize it returns.
// Main thread only.
#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class LuckyWheel {
public:
    static constexpr int kFreeSpins = 5;
    static constexpr int kChests = 4;
    static constexpr int kBarSpins = 20;
    static constexpr int kSpinLevel = 10;
    static constexpr float kMaxCashChance = 0.5f;
    static constexpr float kJitter = 10.0f;  // degrees either side of a segment's centre

    // One row of the chest table: spins of the day needed, the video that opens it, the cash
    // prize as a factor of one payment, the coin prize as coinFactor x [coinLo, coinHi].
    struct Chest {
        int spins;
        std::string_view source;
        double cashFactor;
        int coinFactor, coinLo, coinHi;
    };
    static const Chest& chest(int chest);  // chest 1 to 4

    // A prize already paid: coins, or cash (dollars) when isCash.
    struct Prize {
        bool isCash = false;
        int coins = 0;
        float cash = 0;
    };

    // The day's wheel as the window shows it.
    struct Day {
        int count = 0;
        std::vector<bool> got = std::vector<bool>(kChests, false);
    };
    // The stored day; on a new day the count and every chest flag are reset and stored.
    static Day openToday();

    static bool spinNeedsVideo(int count) { return count > kFreeSpins - 1; }
    static float barFill(int count);
    // Chest i can be opened (and is lit): count >= 5 x i and not collected.
    static bool chestOpenable(int chest, int count, const std::vector<bool>& got);

    // Counts one spin of the day (the stored count + 1, stored) and returns the new count.
    static int countSpin();
    // Starts the spin: the level goes to 10, the result is drawn and the wheel's target angle
    // (4 turns, the segment's centre, a jitter of +-10 degrees).
    struct Spin {
        int result;
        float target;
    };
    static Spin startSpin();
    // Pays the spin in progress and gives the level back; none when no spin is running.
    static std::optional<Prize> finishSpin();
    // A spin with no wheel to turn (a video granted after the window went): counted, drawn and
    // paid at once.
    static Prize spinAtOnce();
    static bool spinning();
    static int lastResult();    // -1 before the first spin of the run
    static float lastTarget();  // 0 before the first turn of the run

    // Opens chest i against the stored flags: pays, marks it collected and stores the flags;
    // none when the stored flags say it was collected already.
    struct Opened {
        Prize prize;
        std::vector<bool> got;
    };
    static std::optional<Opened> openChest(int chest);

    // The wheel angle a spin to `result` turns to, for a jitter in [-10, 10] degrees.
    static float TargetAngle(int result, float jitter);
    // A chest's cash prize from one payment: amount x factor, rounded to cents, halves to even.
    static float chestCash(int chest, float payment);

    // The gameplay controller's level number, or null without a controller.
    using LevelSlot = std::function<int*()>;
    static void setLevelSlot(LevelSlot slot);

    // No spin in progress, nothing drawn yet, no slot (tests).
    static void resetForTests();
};

}  // namespace game

// The player profile: coins, best score, the score of the game in progress, the four sound
// switches. Coins and the best score are read from the preference store once and then kept in
// memory; every change is written through at once. Every coin change is announced as
// "CoinEvent" so open screens redraw their coin labels; score changes go to one listener (the
// in-game HUD). The current score is never stored. Coins and the best score are CachedNumbers,
// as the cash balance is.
// Main thread only.
#pragma once
#include <functional>
#include <string>

#include "data/CachedNumber.h"

namespace game {

class UserData {
public:
    using Callback = std::function<void()>;

    static int getUserCoin();
    // No bound: callers check the balance before spending.
    static int changeUserCoin(int dn);
    static void setUserCoin(int num);

    static int getUserBestScore();
    // Raises the best score (stored at once) when score is higher; otherwise nothing.
    static void updateUserBestScore(int score);

    static int getCurrentScore();
    static int changeCurrentScore(int dn);
    // Sets the score, tells the listener, then raises the best score if needed.
    static void setCurrentScore(int score);
    static void setScoreEvent(Callback func);  // replaces any earlier listener
    static void removeScoreEvent();

    // Each switch is on exactly when the stored int (default 1) is 1.
    static bool getUserSoundSwitch();
    static bool getUserSESwitch();
    static bool getUserBGMSwitch();
    static bool getUserVibrationSwitch();
    static void updateUserSoundSwitch(bool open);
    static void updateUserSESwitch(bool open);
    static void updateUserBGMSwitch(bool open);
    static void updateUserVibrationSwitch(bool open);

    static void Flush();

    // Forgets the in-memory caches and the listener, as at program start (tests, the inspector).
    static void resetForTests();

private:
    static CachedNumber<int> _userCoinCache;  // announced as "CoinEvent"
    static CachedNumber<int> _userBestScoreCache;
    static inline int _currentScore = 0;
    static inline Callback onCurrentScoreChanged;
};

}  // namespace game

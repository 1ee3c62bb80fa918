/*
 * Gives the game static access to the player's numbers. Coins and the best score go through
 * caches, the switches go to CodePlayerPrefs on every call, and the running score is held only in
 * memory. Both ways of changing that score end in setCurrentScore, which also carries a new high
 * into the best score.
 */
#include "data/UserData.h"

#include "data/CodePlayerPrefs.h"
#include "data/DataEvents.h"

namespace game {

// constinit has both caches ready before any dynamic initialisation runs, so start-up order cannot
// matter. Only the coin cache is given an announcer.
constinit CachedNumber<int> UserData::_userCoinCache{StoredKeys::userCoin, &DataEvents::announceCoinChanged};
constinit CachedNumber<int> UserData::_userBestScoreCache{StoredKeys::bestScore};

int UserData::getUserCoin() {
    return _userCoinCache.get();
}

int UserData::changeUserCoin(int dn) {
    return _userCoinCache.change(dn);
}

void UserData::setUserCoin(int num) {
    _userCoinCache.set(num);
}

int UserData::getUserBestScore() {
    return _userBestScoreCache.get();
}

void UserData::updateUserBestScore(int score) {
    // An equal score returns here too, so nothing is written for a tie.
    if (getUserBestScore() >= score) return;
    _userBestScoreCache.set(score);
}

int UserData::getCurrentScore() {
    return _currentScore;
}

int UserData::changeCurrentScore(int dn) {
    _currentScore += dn;
    setCurrentScore(_currentScore);
    return _currentScore;
}

void UserData::setCurrentScore(int score) {
    _currentScore = score;
    // The listener runs before the best score is raised, so on a record it still reads the old
    // best from getUserBestScore.
    if (onCurrentScoreChanged) onCurrentScoreChanged();
    updateUserBestScore(_currentScore);
}

void UserData::setScoreEvent(Callback func) {
    onCurrentScoreChanged = std::move(func);
}

void UserData::removeScoreEvent() {
    onCurrentScoreChanged = nullptr;
}

bool UserData::getUserSoundSwitch() {
    // A stored value other than 1 reads as off, not just 0.
    return CodePlayerPrefs::Get(StoredKeys::soundSwitch) == 1;
}
bool UserData::getUserSESwitch() {
    return CodePlayerPrefs::Get(StoredKeys::seSwitch) == 1;
}
bool UserData::getUserBGMSwitch() {
    return CodePlayerPrefs::Get(StoredKeys::bgmSwitch) == 1;
}
bool UserData::getUserVibrationSwitch() {
    return CodePlayerPrefs::Get(StoredKeys::vibrationSwitch) == 1;
}

void UserData::updateUserSoundSwitch(bool open) {
    CodePlayerPrefs::Set(StoredKeys::soundSwitch, open ? 1 : 0);
}
void UserData::updateUserSESwitch(bool open) {
    CodePlayerPrefs::Set(StoredKeys::seSwitch, open ? 1 : 0);
}
void UserData::updateUserBGMSwitch(bool open) {
    CodePlayerPrefs::Set(StoredKeys::bgmSwitch, open ? 1 : 0);
}
void UserData::updateUserVibrationSwitch(bool open) {
    CodePlayerPrefs::Set(StoredKeys::vibrationSwitch, open ? 1 : 0);
}

void UserData::Flush() {
    CodePlayerPrefs::Save();
}

void UserData::resetForTests() {
    // Forgets only the copies in memory; the stored coins and best score are not erased.
    _userCoinCache.forget();
    _userBestScoreCache.forget();
    _currentScore = 0;
    onCurrentScoreChanged = nullptr;
}

}  // namespace game

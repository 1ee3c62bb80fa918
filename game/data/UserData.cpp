/*
 * Keeps coins, best score and the running score in static members in front of CodePlayerPrefs.
 * Coin and score changes pass through setUserCoin and setCurrentScore, which update the member
 * before notifying, so a listener that reads it back sees the new value. The switches have no
 * cache and go to the preferences on each call.
 */
#include "data/UserData.h"

#include "data/CodePlayerPrefs.h"
#include "data/DataEvents.h"

namespace game {

int UserData::getUserCoin() {
    // -1 marks a cache not yet filled, so a balance of exactly -1 is read from the preferences
    // again on each call.
    if (_userCoinCache == -1) _userCoinCache = CodePlayerPrefs::GetInt(userCoinSaveKey, 0);
    return _userCoinCache;
}

int UserData::changeUserCoin(int dn) {
    const int sum = getUserCoin() + dn;
    setUserCoin(sum);
    return sum;
}

void UserData::setUserCoin(int num) {
    _userCoinCache = num;
    CodePlayerPrefs::SetInt(userCoinSaveKey, num);
    DataEvents::announceCoinChanged();
}

int UserData::getUserBestScore() {
    if (_userBestScoreCache == -1) _userBestScoreCache = CodePlayerPrefs::GetInt(bestScoreSaveKey, 0);
    return _userBestScoreCache;
}

void UserData::updateUserBestScore(int score) {
    // An equal score returns here too; only a strictly higher one is written.
    if (getUserBestScore() >= score) return;
    _userBestScoreCache = score;
    CodePlayerPrefs::SetInt(bestScoreSaveKey, score);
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
    // The listener runs before the best score is raised: with a best of 40 and a new score of 50,
    // getUserBestScore still gives 40 inside it.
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
    return CodePlayerPrefs::GetInt(soundSwitchSaveKey, 1) == 1;
}
bool UserData::getUserSESwitch() {
    return CodePlayerPrefs::GetInt(seSwitchSaveKey, 1) == 1;
}
bool UserData::getUserBGMSwitch() {
    return CodePlayerPrefs::GetInt(bgmSwitchSaveKey, 1) == 1;
}
bool UserData::getUserVibrationSwitch() {
    return CodePlayerPrefs::GetInt(vibrationSwitchSaveKey, 1) == 1;
}

void UserData::updateUserSoundSwitch(bool open) {
    CodePlayerPrefs::SetInt(soundSwitchSaveKey, open ? 1 : 0);
}
void UserData::updateUserSESwitch(bool open) {
    CodePlayerPrefs::SetInt(seSwitchSaveKey, open ? 1 : 0);
}
void UserData::updateUserBGMSwitch(bool open) {
    CodePlayerPrefs::SetInt(bgmSwitchSaveKey, open ? 1 : 0);
}
void UserData::updateUserVibrationSwitch(bool open) {
    CodePlayerPrefs::SetInt(vibrationSwitchSaveKey, open ? 1 : 0);
}

void UserData::Flush() {
    CodePlayerPrefs::Save();
}

void UserData::resetForTests() {
    // Stored values stay as they are; with -1 back in place the next read goes to the preferences.
    _userCoinCache = -1;
    _userBestScoreCache = -1;
    _currentScore = 0;
    onCurrentScoreChanged = nullptr;
}

}  // namespace game

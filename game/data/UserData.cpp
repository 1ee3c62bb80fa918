#include "data/UserData.h"

#include "data/CodePlayerPrefs.h"
#include "data/DataEvents.h"

namespace game {

int UserData::getUserCoin() {
    if (_userCoinCache == -1) _userCoinCache = CodePlayerPrefs::Get(StoredKeys::userCoin);
    return _userCoinCache;
}

int UserData::changeUserCoin(int dn) {
    const int sum = getUserCoin() + dn;
    setUserCoin(sum);
    return sum;
}

void UserData::setUserCoin(int num) {
    _userCoinCache = num;
    CodePlayerPrefs::Set(StoredKeys::userCoin, num);
    DataEvents::announceCoinChanged();
}

int UserData::getUserBestScore() {
    if (_userBestScoreCache == -1) _userBestScoreCache = CodePlayerPrefs::Get(StoredKeys::bestScore);
    return _userBestScoreCache;
}

void UserData::updateUserBestScore(int score) {
    if (getUserBestScore() >= score) return;
    _userBestScoreCache = score;
    CodePlayerPrefs::Set(StoredKeys::bestScore, score);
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
    _userCoinCache = -1;
    _userBestScoreCache = -1;
    _currentScore = 0;
    onCurrentScoreChanged = nullptr;
}

}  // namespace game

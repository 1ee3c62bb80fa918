#include "gameplay/GameSound.h"

#include "audio/SoundManager.h"

namespace game {
namespace {
std::vector<std::string> s_played;
int s_vibrations = 0;
constexpr size_t kKeep = 256;  // enough for a level's worth of checks, bounded for long runs
}  // namespace

void GameSound::playSound(const std::string& name) {
    if (s_played.size() >= kKeep) s_played.erase(s_played.begin(), s_played.begin() + kKeep / 2);
    s_played.push_back(name);
    SoundManager::playSound(name);
}

void GameSound::PlayVibration() {
    ++s_vibrations;
    SoundManager::PlayVibration();
}

const std::vector<std::string>& GameSound::played() {
    return s_played;
}
int GameSound::vibrations() {
    return s_vibrations;
}

}  // namespace game

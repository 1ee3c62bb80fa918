#include "gameplay/GameSound.h"

#if __has_include("audio/SoundManager.h")
#include "audio/SoundManager.h"
#define ZW_HAS_SOUND_MANAGER 1
#endif

namespace game {
namespace {
std::vector<std::string> s_played;
int s_vibrations = 0;
constexpr size_t kKeep = 256;  // enough for a level's worth of checks, bounded for long runs
}  // namespace

void GameSound::playSound(const std::string& name) {
    if (s_played.size() >= kKeep) s_played.erase(s_played.begin(), s_played.begin() + kKeep / 2);
    s_played.push_back(name);
#ifdef ZW_HAS_SOUND_MANAGER
    SoundManager::playSound(name);
#endif
}

void GameSound::PlayVibration() {
    ++s_vibrations;
#ifdef ZW_HAS_SOUND_MANAGER
    SoundManager::PlayVibration();
#endif
}

const std::vector<std::string>& GameSound::played() { return s_played; }
int GameSound::vibrations() { return s_vibrations; }

}  // namespace game

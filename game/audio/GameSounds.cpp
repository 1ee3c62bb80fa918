/*
 * Defines the two effect names that PlayAudio hands to SoundManager::playSound.
 */
#include "audio/GameSounds.h"

namespace game {

const std::string GameSounds::Button = "fx_button";
const std::string GameSounds::Select = "fx_select";

}  // namespace game

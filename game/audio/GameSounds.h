// GameSounds: the names of the two button sounds (effects under "audio/fx/").
#pragma once
#include <string>

namespace game {

class GameSounds {
public:
    static const std::string Button;  // "fx_button", the OK sound
    static const std::string Select;  // "fx_select"
};

}  // namespace game

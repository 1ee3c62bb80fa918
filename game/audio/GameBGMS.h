// GameBGMS: the name of the one music track (under "audio/bgm/"), started on the first frame.
#pragma once
#include <string>

namespace game {

class GameBGMS {
public:
    static const std::string Menu;  // "m_startmenu"
};

}  // namespace game

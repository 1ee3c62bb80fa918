/*
 * Defines the music track's name once for the whole program.
 */
#include "audio/GameBGMS.h"

namespace game {

const std::string GameBGMS::Menu = "m_startmenu";

}  // namespace game

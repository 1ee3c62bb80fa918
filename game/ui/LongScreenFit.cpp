/*
 * Shifts a node once on start; 1080 x 2400 qualifies, as 2400 / 1080 is 2 in integers.
 */
#include "ui/LongScreenFit.h"

#include "engine/Screen.h"
#include "ui/UITools.h"

namespace game {

void LongScreenFit::start() {
    if (IsLongScreen(engine::Screen::pixelWidth(), engine::Screen::pixelHeight()))
        UITools::changeLocalPositionY(node(), kShift);
}

}  // namespace game

#include "ui/UITools.h"

namespace game {

const UITools::Callback UITools::NullCallback = [] {};

}  // namespace game

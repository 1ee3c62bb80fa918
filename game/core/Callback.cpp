#include "core/Callback.h"

namespace game {

const Callback NullCallback = [] {};

}  // namespace game

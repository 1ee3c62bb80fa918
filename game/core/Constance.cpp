/*
 * Defines the one empty string map that its users share.
 */
#include "core/Constance.h"

namespace game {

const std::map<std::string, std::string> Constance::emptyDic;

}  // namespace game

/*
 * Defines the shared empty map, which being const has no operator[].
 */
#include "core/Constants.h"

namespace game {

const std::map<std::string, std::string> Constants::emptyDic;

}  // namespace game

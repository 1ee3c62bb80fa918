// Constants: shared constants. `emptyDic` is the parameter map of analytics events that carry
// none; it is const, so no caller can fill it for everyone else.
#pragma once
#include <map>
#include <string>

namespace game {

class Constants {
public:
    static const std::map<std::string, std::string> emptyDic;
};

}  // namespace game

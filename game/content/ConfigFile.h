// The texts the game ships inside its binary, all in the key-value format of
// KeyValueReader: the configuration (languages, ad units), the level catalogue
// (variant id = JSON level record) and the level table (level number = variant ids).
// They are compiled in from assets/config/*.txt byte for byte (CR LF line ends), with the
// ad unit ids and SDK key taken from the build settings. Constant-initialised, so they are
// safe to read from any static initialiser.
#pragma once
#include <string_view>

namespace game {

class ConfigFile {
public:
    static const std::string_view gameConfig;
    static const std::string_view levelsStr;
    static const std::string_view levelIdsStr;
};

}  // namespace game

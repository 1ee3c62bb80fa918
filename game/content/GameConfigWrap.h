// GameConfigWrap: the game's configuration for the whole run. LoadConfig() reads the
// embedded configuration text once at start-up; Get() answers by key, remote values first.
// A missing key answers the empty string, which every reader takes as "not set" (an empty
// banner unit id means no banner), so a lookup never fails.
// Main thread only; nothing may read before LoadConfig() has run.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/KeyValueReader.h"

namespace game {

class GameConfigWrap {
public:
    // The parsed embedded configuration; empty until LoadConfig().
    static KeyValueMap configDic;
    // Values from the remote configuration; they win over the embedded ones.
    static std::map<std::string, nlohmann::json> resultDic;

    // Replaces configDic with the entries of ConfigFile::gameConfig (no merging).
    static void LoadConfig();
    // A remote string as it is, any other remote value as its JSON text, else the embedded
    // value, else "".
    static std::string Get(const std::string& key);
};

}  // namespace game

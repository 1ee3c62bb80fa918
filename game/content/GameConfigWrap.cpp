#include "content/GameConfigWrap.h"

#include "content/ConfigFile.h"

namespace game {

KeyValueMap GameConfigWrap::configDic;
std::map<std::string, nlohmann::json> GameConfigWrap::resultDic;

void GameConfigWrap::LoadConfig() {
    configDic = KeyValueReader::Parse(ConfigFile::gameConfig);
}

std::string GameConfigWrap::Get(const std::string& key) {
    if (auto remote = resultDic.find(key); remote != resultDic.end()) {
        if (remote->second.is_string()) return remote->second.get<std::string>();
        return remote->second.dump();
    }
    if (auto local = configDic.find(key); local != configDic.end()) return local->second;
    return "";
}

}  // namespace game

/*
 * Holds values of any type in one static map, whose transparent comparator lets find take a
 * string_view directly.
 */
#include "core/DataCache.h"

namespace game {

std::map<std::string, std::any, std::less<>> DataCache::configDic;

void DataCache::store(std::string_view key, std::any value) {
    // Replaces an existing value even when its type differs.
    configDic.insert_or_assign(std::string(key), std::move(value));
}

bool DataCache::Has(std::string_view key) {
    return configDic.find(key) != configDic.end();
}

const std::any* DataCache::Get(std::string_view key) {
    auto it = configDic.find(key);
    // Points into the map, so it dangles once the key is removed.
    return it == configDic.end() ? nullptr : &it->second;
}

void DataCache::Remove(std::string_view key) {
    auto it = configDic.find(key);
    if (it != configDic.end()) configDic.erase(it);
}

}  // namespace game

/*
 * Holds named pictures in memory; set() and remove() add kPrefix to the name, while find() expects
 * it already there.
 */
#include "engine/LivePicture.h"

#include <map>

namespace engine::live_pictures {
namespace {
// std::less<> lets find() look up a string_view without building a string.
std::map<std::string, Picture, std::less<>>& pictures() {
    static std::map<std::string, Picture, std::less<>> p;
    return p;
}
uint64_t g_version = 0;
}  // namespace

void set(const std::string& name, int width, int height, std::vector<uint8_t> bgra) {
    Picture& p = pictures()[std::string(kPrefix) + name];
    p.width = width;
    p.height = height;
    p.bgra = std::move(bgra);
    // The counter is shared, so a picture removed and set again gets a new version.
    p.version = ++g_version;
}

void remove(const std::string& name) {
    pictures().erase(std::string(kPrefix) + name);
}

const Picture* find(std::string_view spriteName) {
    auto it = pictures().find(spriteName);
    return it == pictures().end() ? nullptr : &it->second;
}

}  // namespace engine::live_pictures

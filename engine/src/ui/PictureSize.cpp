#include "PictureSize.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine::ui {
namespace {

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

Vec2 readPngSize(const std::string& spritePath) {
    const std::string file = paths::assetsDir() + "/" + spritePath + ".png";
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        log::warn("ui", "sprite " + spritePath + ": cannot read " + file);
        return {};
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first chunk of a PNG is always IHDR, with width and height right after its name.
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
        log::warn("ui", "sprite " + spritePath + ": " + file + " is not a PNG picture");
        return {};
    }
    return {float(bigEndian(head.data() + 16)), float(bigEndian(head.data() + 20))};
}

}  // namespace

Vec2 pictureSize(std::string_view spritePath) {
    if (spritePath.empty()) return {};
    // Keyed by the assets folder too: tests point it at fixture folders.
    static std::unordered_map<std::string, Vec2> cache;
    std::string key = paths::assetsDir() + "|" + std::string(spritePath);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::move(key), readPngSize(std::string(spritePath))).first;
    return it->second;
}

}  // namespace engine::ui

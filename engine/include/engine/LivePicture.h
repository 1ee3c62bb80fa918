// Live pictures: pictures made while the program runs (the frames of a video being played),
// drawn like any sprite under the name "live:<name>" (an Image's sprite, a SpriteDraw).
// set() hands over new pixels; the renderer uploads them before the next draw that uses the
// name. A name never set draws nothing. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::live_pictures {

inline constexpr std::string_view kPrefix = "live:";

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;  // rows top to bottom, bytes b, g, r, a
    uint64_t version = 0;       // moves on with every set()
};

// `name` without the prefix.
void set(const std::string& name, int width, int height, std::vector<uint8_t> bgra);
void remove(const std::string& name);
// By the full sprite name ("live:<name>"); null when none.
const Picture* find(std::string_view spriteName);

}  // namespace engine::live_pictures

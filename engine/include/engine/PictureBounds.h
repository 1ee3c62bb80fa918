// Pictures read from files are bounded before they are decoded: the size a PNG's header claims
// is read first, and a picture that is not a PNG or claims more than kMaxPixels is refused
// with its reason, so a damaged or hostile file costs a few bytes of reading, not gigabytes of
// pixels (a decoder allocates the whole picture before it reads a row). The game's largest
// picture is 720x1280; the bound leaves room for much larger art.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::pictures {

inline constexpr uint64_t kMaxPixels = 4096ull * 4096;

struct Size {
    uint32_t width = 0, height = 0;
};

// The size in a PNG's header: `head` holds at least the file's first 24 bytes (signature,
// then the IHDR chunk). Nothing when they are not the start of a PNG.
std::optional<Size> pngSize(std::string_view head);
// Empty when a picture starting with `head` may be decoded, else why not ("not a PNG
// picture", "30000x30000 pixels, more than 16777216").
std::string refusal(std::string_view head);

// Decodes a PNG held in memory through the very path the renderer's files take, bounds
// included, and answers its size, or the reason it was refused (tests and fuzzing).
struct Probe {
    int width = 0, height = 0;
    std::string error;  // empty when decoded
};
Probe probe(const void* bytes, size_t size);

}  // namespace engine::pictures

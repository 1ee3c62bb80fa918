// The header reader stands apart from the decoder: what only reads a PNG's first bytes needs no
// SDL, so the support tool and the resource lookup link it without the picture decoder.
#include "engine/PictureBounds.h"

namespace engine::pictures {

std::optional<Size> pngSize(std::string_view head) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (head.size() < 24 || head.substr(0, 8) != kSignature || head.substr(12, 4) != "IHDR")
        return std::nullopt;
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return Size{word(16), word(20)};
}

std::string refusal(std::string_view head) {
    const auto size = pngSize(head);
    if (!size) return "not a PNG picture";
    const uint64_t pixels = uint64_t{size->width} * size->height;
    if (pixels <= kMaxPixels) return "";
    return std::to_string(size->width) + "x" + std::to_string(size->height) + " pixels, more than " +
           std::to_string(kMaxPixels);
}

}  // namespace engine::pictures

// ShareObject: one share request (text, image or link) for ShareWrap::ShareCommon.
//   A link share may carry an image; an image share must. A text or link share may also carry
//   a file, by its path (a recording of a run), which the share sheet attaches.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ShareObject {
public:
    enum class ShareType { Text = 1, Image = 2, URL = 3 };

    ShareType type = ShareType::Text;
    std::string text;
    std::optional<std::vector<uint8_t>> imageData;
    std::string url;
    std::string title = "Share";
    std::string filePath;  // empty: no file

    // "Text", "Image", "URL", or the number of a value outside the three.
    static std::string TypeName(ShareType type);
};

}  // namespace game

/*
 * Gives a share type its name for the log, or its number as text: 7 becomes "7".
 */
#include "platform/ShareObject.h"

namespace game {

std::string ShareObject::TypeName(ShareType type) {
    switch (type) {
        case ShareType::Text: return "Text";
        case ShareType::Image: return "Image";
        case ShareType::URL: return "URL";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game

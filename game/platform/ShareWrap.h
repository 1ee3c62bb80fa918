// ShareWrap: the system share sheet through the companion's ".ShareClass".
//   The class is bound on first use and kept. Unlike the other companion calls, a failing
//   share is not swallowed: it reaches the caller (the invite button), which ends its click.
//   An image share without an image is the caller's mistake. A text or link share hands the
//   file it carries (filePath) to the companion with it; an image share carries none.
// Main thread only.
#pragma once
#include <optional>
#include <string>

#include "platform/ShareObject.h"

namespace game {

class ShareWrap {
public:
    static inline const std::string ClassSuffix = ".ShareClass";

    // The bound class's full name; none before the first share.
    static std::optional<std::string> shareClass;

    static void ShareCommon(const ShareObject& m_param);

    static void resetForTests();
};

}  // namespace game

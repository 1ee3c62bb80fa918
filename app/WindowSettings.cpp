#include "WindowSettings.h"

namespace app {

bool fullscreenIn(std::string_view windowIni) {
    while (!windowIni.empty()) {
        const size_t end = windowIni.find('\n');
        if (windowIni.substr(0, end) == "fullscreen=1") return true;
        if (end == std::string_view::npos) break;
        windowIni.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace app

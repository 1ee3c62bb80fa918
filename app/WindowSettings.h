// window.ini: the window's last fullscreen choice, a plain file of the data folder (it is the
// desktop's own setting, not game progress, so it stays out of the enciphered store). The file
// is "# comment" lines and "fullscreen=0|1"; anything else in it is ignored.
#pragma once
#include <string_view>

namespace app {

// Whether the text of a window.ini asks for fullscreen.
bool fullscreenIn(std::string_view windowIni);

}  // namespace app

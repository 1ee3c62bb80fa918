// The window's own setting (fullscreen or not), kept in window.ini of the data folder: it is the
// desktop's setting, not game progress, so it stays out of the enciphered store. The file is
// "# comment" lines and "fullscreen=0|1"; anything else in it is ignored.
//   fullscreenIn: whether the text of a window.ini says "fullscreen=1" on a line of its own (a
//     line may end in CRLF, as after an edit on another system).
//   readFullscreen: the same of the file; one that is missing, not a regular file (a FIFO, a
//     device, a link to one) or says anything else reads as windowed. Only the first 4 KB are
//     read: the game writes two short lines, and what lies beyond is not its file.
//   writeFullscreen: replaces the file (written beside it, renamed over it); false when it
//     could not, the old file then untouched.
#pragma once
#include <filesystem>
#include <string_view>

namespace app {

bool fullscreenIn(std::string_view windowIni);

namespace window_settings {

bool readFullscreen(const std::filesystem::path& file);
bool writeFullscreen(const std::filesystem::path& file, bool on);

}  // namespace window_settings
}  // namespace app

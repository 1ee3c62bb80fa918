// The window's own setting (fullscreen or not), kept in window.ini of the data folder: it is the
// desktop's setting, not game progress, so it stays out of the enciphered store.
//   readFullscreen: true when the file says "fullscreen=1" on a line of its own (a line may end
//     in CRLF); a file that is missing, not a regular file (a FIFO, a device, a link to one) or
//     says anything else reads as windowed. Only the first 4 KB are read.
//   writeFullscreen: replaces the file (written beside it, renamed over it); false when it
//     could not, the old file then untouched.
#pragma once
#include <filesystem>

namespace app::window_settings {

bool readFullscreen(const std::filesystem::path& file);
bool writeFullscreen(const std::filesystem::path& file, bool on);

}  // namespace app::window_settings

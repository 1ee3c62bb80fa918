/*
 * Reads and writes the fullscreen flag; the writer emits exactly the line the text scan looks for.
 */
#include "WindowSettings.h"

#include <fstream>
#include <string>
#include <system_error>

namespace app {

bool fullscreenIn(std::string_view windowIni) {
    while (!windowIni.empty()) {
        const size_t end = windowIni.find('\n');
        std::string_view line = windowIni.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first exact match decides: "fullscreen=1" followed by a "fullscreen=0" line still
        // gives true.
        if (line == "fullscreen=1") return true;
        // Must precede the removal below: npos + 1 wraps to 0, so an unterminated last line would
        // be scanned forever.
        if (end == std::string_view::npos) break;
        windowIni.remove_prefix(end + 1);
    }
    return false;
}

namespace window_settings {

bool readFullscreen(const std::filesystem::path& file) {
    constexpr std::streamsize kLongest = 4096;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::string text(kLongest, '\0');
    in.read(text.data(), kLongest);
    // A short file fails the read yet still counts its bytes; a failed open counts 0, hence
    // windowed.
    text.resize(static_cast<size_t>(in.gcount()));
    return fullscreenIn(text);
}

bool writeFullscreen(const std::filesystem::path& file, bool on) {
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "# the window's last state, kept by zestwick\nfullscreen=" << (on ? 1 : 0) << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    // The stream closed with its block, so its buffer is written out before the rename.
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace window_settings
}  // namespace app

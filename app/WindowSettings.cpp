#include "WindowSettings.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace app::window_settings {

bool readFullscreen(const std::filesystem::path& file) {
    // Its few lines fit in far fewer bytes than this; a link to /dev/zero must not read forever.
    constexpr std::streamsize kLongest = 4096;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::string text(kLongest, '\0');
    in.read(text.data(), kLongest);
    text.resize(static_cast<size_t>(in.gcount()));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // edited on another system
        if (line == "fullscreen=1") return true;
    }
    return false;
}

bool writeFullscreen(const std::filesystem::path& file, bool on) {
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "# the window's last state, kept by zestwick\nfullscreen=" << (on ? 1 : 0) << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace app::window_settings

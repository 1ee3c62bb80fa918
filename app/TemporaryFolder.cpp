#include "TemporaryFolder.h"

#include <stdlib.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform-sim/Companion.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;

namespace app {

std::optional<TemporaryFolder> TemporaryFolder::create(const std::string& prefix, std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary directory: " + ec.message();
        return std::nullopt;
    }
    // mkdtemp picks a name no one else holds and makes the folder for us alone (mode 0700).
    const std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return TemporaryFolder(name.data());
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : path_(std::move(other.path_)), holdsStore_(other.holdsStore_) {
    other.path_.clear();
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    // Whatever the store still holds back goes now, into the folder about to go, rather than
    // later into a folder that no longer exists.
    if (holdsStore_) engine::Preferences::save();
    engine::companion::flushEvents();
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec) std::fprintf(stderr, "zestwick: cannot remove %s: %s\n", path_.c_str(), ec.message().c_str());
}

std::optional<TemporaryFolder> useScratchDataDir(std::string& error) {
    auto folder = TemporaryFolder::create("zestwick-play", error);
    if (!folder) return std::nullopt;
    folder->holdsStore_ = true;
    engine::paths::setDataDir(folder->path());
    return folder;
}

}  // namespace app

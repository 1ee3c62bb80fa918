/*
 * Decides where the program keeps its data and where it reads its assets, and holds both answers
 * in process-wide strings. A getter returns what its setter stored, or works out a default on
 * first use and keeps it. An empty string means not chosen yet, so setting one brings the default
 * back at the next lookup.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/AppIdentity.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine::paths {
namespace {
std::string g_dataDir;
std::string g_assetsDir;
bool g_dataDirMade = false;  // created once per folder, not on every lookup

std::string defaultDataDir() {
    const std::string& folder = appIdentity().dataFolderName;
    // A variable set to nothing counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + folder;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + folder;
    return "./" + folder + "-data";
}

std::string defaultAssetsDir() {
    if (const char* env = std::getenv("ZW_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path() / "../share" / appIdentity().dataFolderName / "assets";
        // For /opt/x/bin/game this tries /opt/x/bin/assets, then the assets under /opt/x/share.
        for (const fs::path& candidate : {exe.parent_path() / "assets", installed}) {
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
        }
    }
    return ZW_SOURCE_ASSETS_DIR;
}
}  // namespace

void setDataDir(const std::string& dir) {
    g_dataDir = dir;
    g_dataDirMade = false;
}

const std::string& dataDir() {
    if (g_dataDir.empty()) g_dataDir = defaultDataDir();
    if (!g_dataDirMade) {
        std::error_code ec;
        fs::create_directories(g_dataDir, ec);
        if (ec) log::error("paths", "cannot create data folder " + g_dataDir + ": " + ec.message());
        // After a failure this stays false, so the next lookup tries again; the path is returned
        // either way.
        g_dataDirMade = !ec;
    }
    return g_dataDir;
}

void setAssetsDir(const std::string& dir) { g_assetsDir = dir; }

const std::string& assetsDir() {
    if (g_assetsDir.empty()) g_assetsDir = defaultAssetsDir();
    return g_assetsDir;
}

}  // namespace engine::paths

#include "engine/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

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
    // The base directory rules take only an absolute XDG_DATA_HOME; a relative one is ignored,
    // or progress would land wherever the program happened to be started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + folder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + folder;
    return "./" + folder + "-data";
}

void keepPrivate(const std::string& dir) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return;
    if ((info.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0)
        log::warn("paths", "cannot make the data folder " + dir + " private");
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
        g_dataDirMade = !ec;
        // The player's own: progress, the device id, what the analytics kept. Nobody else on the
        // machine reads it, whatever the umask made of it.
        if (!ec) keepPrivate(g_dataDir);
    }
    return g_dataDir;
}

void setAssetsDir(const std::string& dir) {
    g_assetsDir = dir;
}

const std::string& assetsDir() {
    if (g_assetsDir.empty()) g_assetsDir = defaultAssetsDir();
    return g_assetsDir;
}

}  // namespace engine::paths

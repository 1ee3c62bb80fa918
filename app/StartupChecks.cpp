#include "StartupChecks.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string_view>

#include "content/AssetCheck.h"
#include "engine/Preferences.h"

namespace app {
namespace fs = std::filesystem;

std::string fileLimitProblem() {
    // The game, its sound, its threads and a recording hold a few dozen files at once.
    constexpr rlim_t kNeeded = 64;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return "";
    if (limit.rlim_cur < kNeeded && limit.rlim_cur < limit.rlim_max) {
        // Enough and to spare, though not the hard limit itself: that may be a million.
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 1024);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur >= kNeeded) return "";
    return "too many open files: this process may open only " + std::to_string(limit.rlim_cur) +
           " files at once and the game needs " + std::to_string(kNeeded) + " (raise it with 'ulimit -n " +
           std::to_string(kNeeded) + "' or more)";
}

std::string storeProblem() {
    // Read on its own, as the store will read it, so that the one line below is all that is said.
    const std::string path = engine::Preferences::filePath();
    const std::string why = engine::Preferences::readFile(path).error;
    if (why.empty()) return "";
    std::string fix;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        fix = "move it out of the way";
    } else if (::access(path.c_str(), R_OK) != 0 && errno == EACCES) {
        const passwd* user = ::getpwuid(::geteuid());
        fix = "give it back to yourself with 'sudo chown " + std::string(user ? user->pw_name : "$USER") +
              " " + path + "'";
    } else {
        fix = "check the disk, or copy the file elsewhere and move it out of the way";
    }
    return "your saved progress cannot be read (" + why +
           "); it is left as it is and nothing was played: " + fix + ", then start again";
}

std::string dataFolderProblem(const std::string& dir) {
    if (dir.empty()) return "the data folder is not set";
    const std::string quoted = "the data folder '" + dir + "'";
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return quoted + " is not a folder";
    fs::create_directories(dir, ec);
    if (ec) return quoted + " cannot be made: " + ec.message();
    // A folder the game has written before, still writable and with room left, is not written
    // again: a start with nothing changed writes nothing.
    struct statvfs fsInfo {};
    if (fs::exists(fs::path(dir) / "prefs.json", ec) && ::access(dir.c_str(), W_OK) == 0 &&
        ::statvfs(dir.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY) == 0 && fsInfo.f_bavail > 0)
        return "";
    // Otherwise a real write, flushed to the disk: a full disk answers only when the bytes must land.
    const std::string probe = (fs::path(dir) / ".write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return quoted + " cannot be written: " + std::strerror(errno);
    constexpr std::string_view kBytes = "zestwick can write here\n";
    const bool wrote =
        ::write(fd, kBytes.data(), kBytes.size()) == static_cast<ssize_t>(kBytes.size()) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    ::unlink(probe.c_str());
    if (!wrote || !closed) return quoted + " cannot be written: " + std::strerror(wrote ? errno : writeError);
    return "";
}

namespace {
// The templates' reading: AssetCheck only reads files, so it may run beside the start.
std::future<std::string> g_damaged;
}  // namespace

std::string assetsProblem(const std::string& dir) {
    const auto missing = game::AssetCheck::Missing(dir);
    if (missing.size() == 1 && missing.front() == "./")
        return "no assets folder at '" + dir + "' (set ZW_ASSETS_DIR to the game's assets)";
    if (!missing.empty())
        return "the assets folder '" + dir + "' is incomplete: missing " +
               game::AssetCheck::Describe(missing);
    startReadingTemplates(dir);
    return "";
}

void startReadingTemplates(const std::string& dir) {
    if (g_damaged.valid()) return;
    g_damaged = std::async(std::launch::async, [dir] {
        const auto broken = game::AssetCheck::Unparsable(dir);
        if (broken.empty()) return std::string();
        return "the assets folder '" + dir + "' is damaged: " + game::AssetCheck::Describe(broken) +
               " cannot be read (see the log above)";
    });
}

std::string damagedAssetsProblem() {
    return g_damaged.valid() ? g_damaged.get() : std::string();
}

std::string displayProblem() {
#ifdef __EMSCRIPTEN__
    return "";  // the page is the display
#else
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // SDL_VIDEODRIVER names a driver on purpose (kmsdrm, or offscreen for a test): trusted.
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return "";
    return "no display here (DISPLAY and WAYLAND_DISPLAY are unset): --demo plays a headless demo, "
           "--headless --script FILE runs a script";
#endif
}

}  // namespace app

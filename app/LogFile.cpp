#include "LogFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/Log.h"

namespace app::logfile {
namespace {
namespace fs = std::filesystem;
using engine::log::Level;

std::mutex g_mutex;
std::FILE* g_file = nullptr;
std::string g_path;

// zestwick.log -> .1 -> .2 ...; the oldest falls off the end.
void rotate(const fs::path& dir) {
    std::error_code ec;
    const auto name = [&](int i) { return dir / (i == 0 ? "zestwick.log" : "zestwick.log." + std::to_string(i)); };
    fs::remove(name(kKeep - 1), ec);
    for (int i = kKeep - 2; i >= 0; --i)
        if (fs::exists(name(i), ec)) fs::rename(name(i), name(i + 1), ec);
}

// The real time of day, whatever clock the game runs on: the log is read against the wall.
std::string stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    return text;
}
}  // namespace

std::string folder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return (fs::path(state) / "zestwick").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local/state/zestwick").string();
    return {};
}

void open(bool verbose) {
    close();
    const std::string dir = folder();
    std::string why;
    std::error_code ec;
    if (dir.empty()) {
        why = "neither XDG_STATE_HOME nor HOME is set";
    } else if (fs::create_directories(dir, ec), ec) {
        why = "cannot make " + dir + ": " + ec.message();
    } else {
        rotate(dir);
        g_path = (fs::path(dir) / "zestwick.log").string();
        g_file = std::fopen(g_path.c_str(), "w");
        if (!g_file) {
            why = "cannot write " + g_path;
            g_path.clear();
        }
    }
    const bool toFile = g_file != nullptr;
    const bool everything = verbose || !toFile;
    engine::log::setSink([toFile, everything](Level level, std::string_view module, std::string_view message) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (toFile && g_file) {
            std::fprintf(g_file, "%s [%s] %.*s: %.*s\n", stamp().c_str(), engine::log::levelName(level), int(module.size()),
                         module.data(), int(message.size()), message.data());
            std::fflush(g_file);  // a crash must not take the last lines with it
        }
        if (everything || level >= Level::Warning)
            std::fprintf(stderr, "[%s] %.*s: %.*s\n", engine::log::levelName(level), int(module.size()), module.data(),
                         int(message.size()), message.data());
    });
    if (!why.empty()) engine::log::warn("log", "no log file (" + why + "); the log goes to the terminal");
}

const std::string& path() { return g_path; }

void close() {
    engine::log::setSink({});
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_path.clear();
}

}  // namespace app::logfile

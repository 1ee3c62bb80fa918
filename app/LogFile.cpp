#include "LogFile.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace app::logfile {
namespace {
namespace fs = std::filesystem;
using engine::log::Level;

// The file is written by a thread of its own: a line logged in a frame costs the frame a copy,
// never a wait on the disk. An error's line is waited for (it may be the last one before a
// crash), and from the program's exit on every line is written by its caller.
struct Writer {
    std::mutex mutex;
    std::condition_variable wake, written;
    std::deque<std::string> queue;
    std::uint64_t queuedCount = 0, writtenCount = 0;
    std::FILE* file = nullptr;
    bool direct = false;  // past the drain at exit
    bool started = false;

    void add(std::string line, bool wait) {
        std::unique_lock<std::mutex> lock(mutex);
        if (!file) return;
        if (direct) {
            std::fputs(line.c_str(), file);
            std::fflush(file);
            return;
        }
        queue.push_back(std::move(line));
        const std::uint64_t mine = ++queuedCount;
        if (!started) {
            started = true;
            // Never joined: it sleeps on this object, which is never destroyed.
            std::thread([this] { run(); }).detach();
        }
        wake.notify_one();
        if (wait) written.wait(lock, [&] { return writtenCount >= mine; });
    }
    void drain() {
        std::unique_lock<std::mutex> lock(mutex);
        written.wait(lock, [&] { return writtenCount >= queuedCount; });
    }
    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return !queue.empty(); });
            std::deque<std::string> lines;
            lines.swap(queue);
            std::FILE* out = file;
            lock.unlock();
            if (out) {
                for (const std::string& line : lines) std::fputs(line.c_str(), out);
                std::fflush(out);  // a crash must not take the last lines with it
            }
            lock.lock();
            writtenCount += lines.size();
            written.notify_all();
        }
    }
};

Writer& writer() {
    static Writer* w = new Writer;  // outlives every static a late line may come from
    return *w;
}

void drainAtExit() {
    Writer& w = writer();
    w.drain();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.direct = true;
}

std::mutex g_terminal;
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
        std::FILE* file = std::fopen(g_path.c_str(), "w");
        if (file) {
            static std::once_flag atExit;
            std::call_once(atExit, [] { std::atexit(drainAtExit); });
            std::lock_guard<std::mutex> lock(writer().mutex);
            writer().file = file;
        } else {
            why = "cannot write " + g_path;
            g_path.clear();
        }
    }
    const bool toFile = !g_path.empty();
    const bool everything = verbose || !toFile;
    engine::log::setSink([toFile, everything](Level level, std::string_view module, std::string_view message) {
        if (toFile) {
            std::string line = stamp();
            line.append(" [").append(engine::log::levelName(level)).append("] ");
            line.append(module).append(": ").append(message).append("\n");
            writer().add(std::move(line), level >= Level::Error);
        }
        if (everything || level >= Level::Warning) {
            std::lock_guard<std::mutex> lock(g_terminal);
            std::fprintf(stderr, "[%s] %.*s: %.*s\n", engine::log::levelName(level), int(module.size()), module.data(),
                         int(message.size()), message.data());
        }
    });
    if (!why.empty()) engine::log::warn("log", "no log file (" + why + "); the log goes to the terminal");
}

const std::string& path() { return g_path; }

void close() {
    engine::log::setSink({});
    Writer& w = writer();
    w.drain();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.file) std::fclose(w.file);
    w.file = nullptr;
    g_path.clear();
}

}  // namespace app::logfile

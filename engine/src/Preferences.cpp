#include "engine/Preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "PreferencesFile.h"
#include "PreferencesFlusher.h"
#include "PreferencesWrite.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kModule = "prefs";
constexpr const char* kFileName = detail::kStoreFileName;
constexpr const char* kTempPrefix = detail::kStoreTempPrefix;

using detail::PreferencesFlusher;

struct Store {
    bool loaded = false;
    bool damaged = false;      // the file on disk is damaged and has not been replaced yet
    bool keepDamaged = false;  // the damaged file is still to be kept aside before the next write
    bool dirty = false;        // a save failed: the next one writes the whole store again
    std::string lastFailure;   // the writer's failure last logged, so that it is logged once
    // Why the file could not be read, when it exists but could not: it may hold the player's
    // whole progress, so nothing is ever written over it.
    std::string unreadable;
    std::string dir;  // data folder the entries were read from
    // Kept as the JSON object it is written as: a write then only serialises, which is about
    // three times faster than building the document afresh each time.
    nlohmann::json entries = nlohmann::json::object();
};

Store& store() {
    static Store s;
    return s;
}

// A store entry is text: bytes that are not UTF-8 could not be written as they are.
bool isText(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = log::utf8SequenceLength(bytes.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string errnoText() {
    return std::strerror(errno);
}

// Leftovers of writers that were killed between creating their temporary file and renaming it.
void removeStaleTempFiles(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kTempPrefix, 0) != 0) continue;
        const std::string pidText = name.substr(std::strlen(kTempPrefix));
        char* end = nullptr;
        const long pid = std::strtol(pidText.c_str(), &end, 10);
        if (pidText.empty() || *end != '\0' || pid <= 0) continue;
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        fs::remove(entry.path(), ec);
    }
}

// One read of the whole file; false with `error` set when it exists but cannot be read.
bool readOnce(const std::string& path, std::string& out, bool& exists, std::string& error) {
    exists = false;
    out.clear();
    // Not blocking: a FIFO in the store's place must not hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        error = "cannot open " + path + ": " + errnoText();
        return false;
    }
    exists = true;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return false;
    }
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path + ": " + errnoText();
            ::close(fd);
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// A read error may pass (a busy network folder, a disk waking up): it is tried again before
// the store is given up as unreadable.
bool readWholeFile(const std::string& path, std::string& out, bool& exists, std::string& error) {
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        error.clear();
        if (readOnce(path, out, exists, error)) return true;
        if (attempt == kAttempts) return false;
        ::usleep(50 * 1000);
    }
}

// Whatever was handed to the syncer is on stable storage before the store forgets its folder.
void waitForSync() {
    std::string error;
    if (!PreferencesFlusher::instance().waitIdle(error)) log::error(kModule, error);
}

void load(Store& s, const std::string& dir) {
    if (s.loaded) waitForSync();
    s = Store{};
    s.loaded = true;
    s.dir = dir;
    removeStaleTempFiles(dir);

    const std::string path = dir + "/" + kFileName;
    std::string text;
    bool exists = false;
    std::string error;
    if (!readWholeFile(path, text, exists, error)) {
        log::error(kModule, error + "; the store is kept as it is and nothing is written to it");
        s.unreadable = error;
        return;
    }
    if (!exists) return;

    detail::ParsedStore parsed = detail::parseStore(text);
    s.entries = std::move(parsed.entries);
    if (parsed.damaged) {
        s.damaged = true;
        s.keepDamaged = true;
        log::warn(kModule, path + " is damaged (" + std::to_string(text.size()) + " bytes); kept the " +
                               std::to_string(s.entries.size()) + " entries that could still be read");
        return;
    }
    if (parsed.skipped > 0)
        log::warn(kModule,
                  path + ": ignored " + std::to_string(parsed.skipped) + " entries that are not strings");
}

Store& ready() {
    Store& s = store();
    const std::string& dir = paths::dataDir();
    if (!s.loaded || s.dir != dir) load(s, dir);
    return s;
}

std::string serialize(const Store& s) {
    // Values are the callers' bytes; a stray invalid UTF-8 sequence must not stop the write.
    std::string text = s.entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return text;
}

// Hands the whole store to the writer thread, which replaces the file off the frame. False when
// the writer's newest write failed (its text is retried by this one and by save()).
bool persist(Store& s) {
    if (!s.unreadable.empty()) {
        s.dirty = true;
        return false;
    }
    PreferencesFlusher& writer = PreferencesFlusher::instance();
    if (s.keepDamaged) {
        // Once only, and only after a damaged read (not in a normal run): whatever happens, the
        // next write replaces the damaged file, so it is kept aside here, before that write.
        s.keepDamaged = false;
        std::string error;
        const std::string copy = detail::keepDamagedCopy(s.dir, kFileName, error);
        if (copy.empty())
            log::error(kModule, error);
        else
            log::warn(kModule, "kept the damaged store as " + copy);
    }
    writer.submit(s.dir, serialize(s));
    s.damaged = false;
    s.dirty = false;
    const std::string failure = writer.failure();
    if (!failure.empty() && failure != s.lastFailure) log::error(kModule, failure);
    s.lastFailure = failure;
    return failure.empty();
}

}  // namespace

std::string Preferences::getString(const std::string& name, const std::string& defaultValue) {
    const Store& s = ready();
    auto it = s.entries.find(name);
    return it == s.entries.end() ? defaultValue : it->get_ref<const std::string&>();
}

std::optional<std::string> Preferences::find(const std::string& name) {
    const Store& s = ready();
    auto it = s.entries.find(name);
    if (it == s.entries.end()) return std::nullopt;
    return it->get_ref<const std::string&>();
}

bool Preferences::hasKey(const std::string& name) {
    return ready().entries.contains(name);
}

bool Preferences::setString(const std::string& name, const std::string& value) {
    if (!isText(name) || !isText(value)) {
        log::error(kModule, "refused an entry that is not UTF-8 text: " + log::printable(name));
        return false;
    }
    Store& s = ready();
    auto it = s.entries.find(name);
    if (it != s.entries.end() && it->get_ref<const std::string&>() == value) return !s.dirty || persist(s);
    s.entries[name] = value;
    return persist(s);
}

bool Preferences::deleteKey(const std::string& name) {
    Store& s = ready();
    if (s.entries.erase(name) == 0) return !s.dirty || persist(s);
    return persist(s);
}

bool Preferences::save() {
    Store& s = ready();
    if (!s.unreadable.empty()) return false;  // nothing of it may reach the disk
    if (s.dirty || !PreferencesFlusher::instance().failure().empty()) persist(s);
    std::string error;
    if (PreferencesFlusher::instance().waitIdle(error)) return true;
    log::error(kModule, error);
    s.dirty = true;  // the next save writes and syncs the whole store again
    return false;
}

std::vector<std::pair<std::string, std::string>> Preferences::entries() {
    const Store& s = ready();
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(s.entries.size());
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
        out.emplace_back(it.key(), it->get_ref<const std::string&>());
    return out;
}

void Preferences::reload() {
    Store& s = store();
    if (s.loaded) waitForSync();
    s = Store{};
}

std::string Preferences::filePath() {
    return paths::dataDir() + "/" + kFileName;
}

std::string Preferences::readProblem() {
    return ready().unreadable;
}

bool Preferences::loadedDamaged() {
    return ready().damaged;
}

Preferences::FileContents Preferences::readFile(const std::string& path) {
    FileContents out;
    std::string text;
    if (!readWholeFile(path, text, out.exists, out.error)) {
        out.damaged = true;
        return out;
    }
    if (!out.exists) return out;
    const detail::ParsedStore parsed = detail::parseStore(text);
    out.damaged = parsed.damaged;
    out.skipped = parsed.skipped;
    for (auto it = parsed.entries.begin(); it != parsed.entries.end(); ++it)
        out.entries.emplace_back(it.key(), it->get_ref<const std::string&>());
    return out;
}

}  // namespace engine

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
#include "engine/Log.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kModule = "prefs";
constexpr const char* kFileName = "prefs.json";
// Temporary files carry the writer's pid, so two processes writing the same folder never
// share one, and leftovers of a killed writer can be told apart from a live writer's.
constexpr const char* kTempPrefix = "prefs.json.tmp-";

using detail::PreferencesFlusher;

struct Store {
    bool loaded = false;
    bool damaged = false;      // the file on disk is damaged and has not been replaced yet
    bool keepDamaged = false;  // the damaged file is still to be kept aside before the next write
    bool dirty = false;        // memory holds changes that did not reach the disk
    // Why the file could not be read, when it exists but could not: it may hold the player's
    // whole progress, so nothing is ever written over it.
    std::string unreadable;
    std::string dir;  // data folder the entries were read from
    // Kept as the JSON object it is written as: a write then only serialises, which is about
    // three times faster than building the document afresh each time.
    nlohmann::json entries = nlohmann::json::object();
    int dirFd = -1;  // kept open: every write ends with an fsync of the folder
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

void closeDir(Store& s) {
    if (s.dirFd >= 0) ::close(s.dirFd);
    s.dirFd = -1;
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
    closeDir(s);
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

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string serialize(const Store& s) {
    // Values are the callers' bytes; a stray invalid UTF-8 sequence must not stop the write.
    std::string text = s.entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return text;
}

// Replaces the file with the current entries: a kill at any moment leaves the old or the new
// content. The syncer then takes the new file to stable storage.
bool persist(Store& s) {
    if (!s.unreadable.empty()) {
        s.dirty = true;
        return false;
    }
    PreferencesFlusher& flusher = PreferencesFlusher::instance();
    if (flusher.failed()) {
        std::string error;
        if (!flusher.waitIdle(error)) log::error(kModule, error);
    }
    const std::string path = s.dir + "/" + kFileName;
    if (s.keepDamaged) {
        // Once only: whatever happens, the next write replaces the damaged file.
        s.keepDamaged = false;
        std::string error;
        const std::string copy = detail::keepDamagedCopy(s.dir, kFileName, error);
        if (copy.empty())
            log::error(kModule, error);
        else
            log::warn(kModule, "kept the damaged store as " + copy);
    }
    const std::string temp = s.dir + "/" + kTempPrefix + std::to_string(::getpid());
    const std::string text = serialize(s);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::error(kModule, "cannot create " + temp + ": " + errnoText());
        s.dirty = true;
        return false;
    }
    if (!writeAll(fd, text.data(), text.size())) {
        log::error(kModule, "cannot write " + temp + ": " + errnoText());
        ::close(fd);
        ::unlink(temp.c_str());
        s.dirty = true;
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        log::error(kModule, "cannot replace " + path + ": " + errnoText());
        ::close(fd);
        ::unlink(temp.c_str());
        s.dirty = true;
        return false;
    }
    if (s.dirFd < 0) s.dirFd = ::open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int dirFd = s.dirFd >= 0 ? ::fcntl(s.dirFd, F_DUPFD_CLOEXEC, 0) : -1;
    if (dirFd < 0) log::warn(kModule, "cannot open folder " + s.dir + " to sync it: " + errnoText());
    flusher.submit(fd, dirFd);
    s.damaged = false;
    s.dirty = false;
    return true;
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
    if (s.dirty && !persist(s)) return false;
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
    closeDir(s);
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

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

struct Store {
    bool loaded = false;
    bool damaged = false;  // the file on disk is damaged and has not been replaced yet
    bool dirty = false;    // memory holds changes that did not reach the disk
    std::string dir;       // data folder the entries were read from
    // Kept as the JSON object it is written as: a write then only serialises, which is about
    // three times faster than building the document afresh each time.
    nlohmann::json entries = nlohmann::json::object();
    int dirFd = -1;  // kept open: every write ends with an fsync of the folder
};

Store& store() {
    static Store s;
    return s;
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

bool readWholeFile(const std::string& path, std::string& out, bool& exists) {
    exists = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        log::warn(kModule, "cannot open " + path + ": " + errnoText());
        return false;
    }
    exists = true;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            log::warn(kModule, "cannot read " + path + ": " + errnoText());
            ::close(fd);
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

void load(Store& s, const std::string& dir) {
    closeDir(s);
    s = Store{};
    s.loaded = true;
    s.dir = dir;
    removeStaleTempFiles(dir);

    const std::string path = dir + "/" + kFileName;
    std::string text;
    bool exists = false;
    if (!readWholeFile(path, text, exists)) {
        s.damaged = true;
        return;
    }
    if (!exists) return;

    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        s.damaged = true;
        log::warn(kModule, path + " is damaged (" + std::to_string(text.size()) +
                               " bytes that are not a store); starting with an empty store");
        return;
    }
    size_t skipped = 0;
    for (auto it = doc.begin(); it != doc.end();) {
        if (it->is_string()) {
            ++it;
        } else {
            it = doc.erase(it);
            ++skipped;
        }
    }
    s.entries = std::move(doc);
    if (skipped > 0)
        log::warn(kModule, path + ": ignored " + std::to_string(skipped) + " entries that are not strings");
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

// Replaces the file with the current entries: old or new content survives any crash.
bool persist(Store& s) {
    const std::string path = s.dir + "/" + kFileName;
    const std::string temp = s.dir + "/" + kTempPrefix + std::to_string(::getpid());
    const std::string text = serialize(s);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::error(kModule, "cannot create " + temp + ": " + errnoText());
        s.dirty = true;
        return false;
    }
    const bool written = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    const std::string writeError = written ? "" : errnoText();
    ::close(fd);
    if (!written) {
        log::error(kModule, "cannot write " + temp + ": " + writeError);
        ::unlink(temp.c_str());
        s.dirty = true;
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        log::error(kModule, "cannot replace " + path + ": " + errnoText());
        ::unlink(temp.c_str());
        s.dirty = true;
        return false;
    }
    // The rename lives in the folder: without this fsync a power cut could bring back the old file.
    if (s.dirFd < 0) s.dirFd = ::open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.dirFd < 0 || ::fsync(s.dirFd) != 0)
        log::warn(kModule, "cannot flush folder " + s.dir + ": " + errnoText());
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
    Store& s = ready();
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
    return !s.dirty || persist(s);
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
    closeDir(s);
    s = Store{};
}

std::string Preferences::filePath() {
    return paths::dataDir() + "/" + kFileName;
}

bool Preferences::loadedDamaged() {
    return ready().damaged;
}

}  // namespace engine

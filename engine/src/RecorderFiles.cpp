/*
 * Names, locks, moves and prunes the files of a recording. A dated name is picked first, its
 * hidden part name is derived from it and locked while it is written, and the finished part is
 * moved into place. Two clean-ups work by name pattern: one trims the finished recordings to a
 * number, the other removes part files whose lock can be taken.
 */
#include "RecorderFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/Clock.h"

namespace engine::recorder_files {
namespace fs = std::filesystem;

namespace {
constexpr const char* kPartSuffix = ".part";

// "YYYY-MM-DD HH-MM-SS" then optionally "-N", then ".mp4".
bool matchesPattern(const std::string& n) {
    // A 'd' stands for one digit and every other character for itself; the size check below makes
    // sure that n has all these positions.
    const std::string shape = "dddd-dd-dd dd-dd-dd";
    if (n.size() < shape.size() + 4 || n.compare(n.size() - 4, 4, ".mp4") != 0) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(n[i])) != 0;
        if (shape[i] == 'd' ? !digit : n[i] != shape[i]) return false;
    }
    // What is left between the stamp and the extension: "2026-01-01 12-00-00-2.mp4" leaves "-2". A
    // lone "-" is refused.
    const std::string rest = n.substr(shape.size(), n.size() - 4 - shape.size());
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '-') return false;
    return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
}  // namespace

bool isDatedName(const std::string& name) { return matchesPattern(name); }

fs::path datedName(const fs::path& folder, double wallSeconds) {
    // The offset is added before the conversion, so gmtime_r yields local calendar fields.
    const auto local = static_cast<std::time_t>(std::floor(wallSeconds + Clock::localUtcOffset(wallSeconds)));
    std::tm tm{};
    gmtime_r(&local, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &tm);
    std::error_code ec;
    fs::path p = folder / (std::string(stamp) + ".mp4");
    // A name whose part file exists counts as taken too, so a second recording begun in the same
    // second gets "-2" rather than the first one's part file.
    for (int n = 2; fs::exists(p, ec) || fs::exists(partName(p), ec); ++n)
        p = folder / (std::string(stamp) + "-" + std::to_string(n) + ".mp4");
    return p;
}

fs::path partName(const fs::path& final) {
    // Appended piece by piece: GCC 12 misreads "." + string as an overlapping copy.
    std::string name = ".";
    name.append(final.filename().string()).append(kPartSuffix);
    return final.parent_path() / name;
}

// A rename replaces an existing target. When a copy is needed and fails, the incomplete target is
// deleted but `from` stays; when only the removal of `from` fails, the move still counts as done.
bool moveInto(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) {
        error = "cannot move the recording to " + to + ": " + ec.message();
        return false;
    }
    // Another file system: copy, then drop the temporary file.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot move the recording to " + to + ": " + ec.message();
        std::error_code ignored;  // the copy's reason is the one to tell
        fs::remove(to, ignored);
        return false;
    }
    fs::remove(from, ec);
    return true;
}

void keepNewest(const fs::path& folder, int keep) {
    std::error_code ec;
    std::vector<fs::path> mine;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && matchesPattern(e.path().filename().string())) mine.push_back(e.path());
    if (static_cast<int>(mine.size()) <= keep) return;
    // Dated names sort by time (a "-N" twin after its first).
    std::sort(mine.begin(), mine.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.stem().string(), y = b.stem().string();
        // The stamp is 19 characters long. Among equal stamps the shorter name comes first, so
        // "-2" sorts before "-10", which plain text order would reverse.
        const std::string bx = x.substr(0, 19), by = y.substr(0, 19);
        if (bx != by) return bx < by;
        if (x.size() != y.size()) return x.size() < y.size();
        return x < y;
    });
    // The oldest are at the front: with 5 files and keep 3, indices 0 and 1 go.
    for (size_t i = 0; i + keep < mine.size(); ++i) fs::remove(mine[i], ec);
}

int lockPart(const std::string& part, std::string& error) {
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + part + ": " + std::generic_category().message(errno);
        return -1;
    }
    // LOCK_NB makes a lock held elsewhere an immediate error instead of a wait.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = "cannot lock " + part + ": " + std::generic_category().message(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closing the descriptor releases the lock; setting it to -1 makes a second call do nothing.
void unlockPart(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void removeLeftovers(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (n.size() <= 6 || n[0] != '.' || !n.ends_with(std::string(".mp4") + kPartSuffix)) continue;
        if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
        // A part file still locked is being written by a running program (another instance
        // sharing the videos folder): only a dead writer's file is a leftover.
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Getting the lock shows that no writer holds the file, and it is kept until the file has
        // been removed.
        const bool orphan = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (orphan) fs::remove(e.path(), ec);
        ::close(fd);
    }
}

}  // namespace engine::recorder_files

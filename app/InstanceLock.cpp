/*
 * Ties an exclusive flock to an open descriptor: take() returns an object holding both or nothing,
 * and closing the descriptor in the destructor lets the lock go.
 */
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace app {

std::optional<InstanceLock> InstanceLock::take(const std::string& dataDir, std::string& error) {
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // O_CREAT makes the file but not its folder, which must exist already. O_CLOEXEC keeps an
    // exec'd program from inheriting the descriptor and, with it, the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot lock the data folder " + dataDir + " (" + path + ": " +
                std::generic_category().message(errno) + ")";
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may overwrite errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "another Zestwick is already running with the data folder " + dataDir +
                          "; close it first, or give this one another --data-dir"
                    : "cannot lock the data folder " + dataDir + ": " + std::generic_category().message(why);
        return std::nullopt;
    }
    return InstanceLock(fd);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
    // Keeps the moved-from object from closing the descriptor its new owner relies on.
    other.fd_ = -1;
}

}  // namespace app

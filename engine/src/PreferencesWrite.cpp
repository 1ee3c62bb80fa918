/*
 * Puts a text on disk by filling a per-process temporary file to its last byte and only then
 * renaming it; if the write or the rename fails, the temporary is closed and unlinked and the
 * reason returned.
 */
#include "PreferencesWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::detail {
namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop advances by n and asks again; an
        // interrupted call is simply repeated.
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

}  // namespace

StoreWrite replaceStoreFile(const std::string& dir, const std::string& text) {
    StoreWrite out;
    const std::string path = dir + "/" + kStoreFileName;
    const std::string temp = dir + "/" + kStoreTempPrefix + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        out.error = "cannot create " + temp + ": " + std::strerror(errno);
        return out;
    }
    if (!writeAll(fd, text.data(), text.size())) {
        out.error = "cannot write " + temp + ": " + std::strerror(errno);
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        out.error = "cannot replace " + path + ": " + std::strerror(errno);
    } else {
        // The descriptor follows the file through the rename, and closing it now falls to the
        // caller.
        out.fileFd = fd;
        return out;
    }
    ::close(fd);
    ::unlink(temp.c_str());
    return out;
}

}  // namespace engine::detail

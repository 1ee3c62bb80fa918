#include "PreferencesFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "PreferencesWrite.h"

namespace engine::detail {
namespace {

// A writer of a parent process is never destroyed in a forked child: its thread does not exist
// there, and its mutex may have been held at the fork.
PreferencesFlusher* g_flusher = nullptr;

struct ExitGuard {
    ~ExitGuard() { PreferencesFlusher::stopAtExit(); }
};

}  // namespace

PreferencesFlusher& PreferencesFlusher::instance() {
    static ExitGuard guard;
    if (!g_flusher || g_flusher->owner_ != ::getpid()) g_flusher = new PreferencesFlusher();
    return *g_flusher;
}

PreferencesFlusher::PreferencesFlusher()
    : lastSync_(std::chrono::steady_clock::now()), owner_(::getpid()), thread_([this] { run(); }) {}

void PreferencesFlusher::stopAtExit() {
    if (!g_flusher || g_flusher->owner_ != ::getpid()) return;
    delete g_flusher;
    g_flusher = nullptr;
}

PreferencesFlusher::~PreferencesFlusher() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        urgent_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (dirFd_ >= 0) ::close(dirFd_);
}

void PreferencesFlusher::submit(const std::string& dir, std::string text) {
    {
        std::lock_guard lock(mutex_);
        if (!hasPending_) firstPending_ = std::chrono::steady_clock::now();
        hasPending_ = true;
        pendingDir_ = dir;
        pendingText_ = std::move(text);
        ++submitted_;
    }
    wake_.notify_one();
}

bool PreferencesFlusher::waitIdle(std::string& error) {
    std::unique_lock lock(mutex_);
    urgent_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return settled_ == submitted_; });
    urgent_ = false;
    error = !writeFailure_.empty() ? writeFailure_ : syncFailure_;
    syncFailure_.clear();
    return error.empty();
}

std::string PreferencesFlusher::failure() {
    std::lock_guard lock(mutex_);
    return writeFailure_;
}

int PreferencesFlusher::folderFd(const std::string& dir) {
    if (dirFd_ >= 0 && dirOfFd_ == dir) return dirFd_;
    if (dirFd_ >= 0) ::close(dirFd_);
    dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    dirOfFd_ = dir;
    return dirFd_;
}

// Called with the lock held and a submission waiting; returns with the lock held.
void PreferencesFlusher::writePending(std::unique_lock<std::mutex>& lock) {
    const std::string dir = std::move(pendingDir_);
    const std::string text = std::move(pendingText_);
    const std::uint64_t generation = submitted_;
    hasPending_ = false;
    // A store of another folder is synced before this one replaces it as the file to sync.
    if (unsyncedFile_ >= 0 && unsyncedDir_ != dir) syncWritten(lock);
    lock.unlock();

    StoreWrite result = replaceStoreFile(dir, text);

    lock.lock();
    if (result.fileFd < 0) {
        writeFailure_ = result.error;
        if (unsyncedFile_ < 0) settled_ = generation;  // nothing of it can reach the disk
        return;
    }
    writeFailure_.clear();
    const int replaced = unsyncedFile_;
    unsyncedFile_ = result.fileFd;
    unsyncedDir_ = dir;
    written_ = generation;
    if (replaced >= 0) {
        // The replaced file's last close frees it, which on a busy disk waits for its writeback.
        lock.unlock();
        ::close(replaced);
        lock.lock();
    }
}

// Called with the lock held and a written file waiting; returns with the lock held.
void PreferencesFlusher::syncWritten(std::unique_lock<std::mutex>& lock) {
    const int file = unsyncedFile_;
    const std::string dir = unsyncedDir_;
    const std::uint64_t generation = written_;
    unsyncedFile_ = -1;
    lock.unlock();

    std::string failure;
    if (::fsync(file) != 0) failure = std::string("cannot sync the store file: ") + std::strerror(errno);
    ::close(file);
    // The rename lives in the folder: without this a power cut could bring back the old file.
    const int dirFd = folderFd(dir);
    if (dirFd < 0) {
        if (failure.empty()) failure = "cannot open folder " + dir + " to sync it: " + std::strerror(errno);
    } else if (::fsync(dirFd) != 0 && failure.empty()) {
        failure = std::string("cannot sync the store's folder: ") + std::strerror(errno);
    }

    lock.lock();
    lastSync_ = std::chrono::steady_clock::now();
    if (!failure.empty()) syncFailure_ = failure;
    // With nothing waiting, every submission has been tried: written and now synced, or failed.
    settled_ = hasPending_ ? generation : submitted_;
}

void PreferencesFlusher::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto writeAt = firstPending_ + kWriteDelay;
        const auto syncAt = lastSync_ + kSyncInterval;
        if (hasPending_ && (urgent_ || stop_ || std::chrono::steady_clock::now() >= writeAt)) {
            writePending(lock);
        } else if (unsyncedFile_ >= 0 && !hasPending_ &&
                   (urgent_ || stop_ || std::chrono::steady_clock::now() >= syncAt)) {
            syncWritten(lock);
        } else if (stop_ && !hasPending_ && unsyncedFile_ < 0) {
            idle_.notify_all();
            return;
        } else {
            if (settled_ == submitted_) idle_.notify_all();
            if (hasPending_)
                wake_.wait_until(lock, writeAt, [this] { return urgent_ || stop_; });
            else if (unsyncedFile_ >= 0)
                wake_.wait_until(lock, syncAt, [this] { return urgent_ || stop_ || hasPending_; });
            else
                wake_.wait(lock, [this] { return stop_ || hasPending_; });
            continue;
        }
        if (settled_ == submitted_) idle_.notify_all();
    }
}

}  // namespace engine::detail

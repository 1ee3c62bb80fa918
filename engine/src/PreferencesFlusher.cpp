#include "PreferencesFlusher.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::detail {
namespace {

// A syncer of a parent process is never destroyed in a forked child: its thread does not exist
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

PreferencesFlusher::PreferencesFlusher() : owner_(::getpid()), thread_([this] { run(); }) {}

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
}

void PreferencesFlusher::submit(int fileFd, int dirFd) {
    {
        std::lock_guard lock(mutex_);
        if (pendingFile_ >= 0) {
            retired_.push_back(pendingFile_);
            if (pendingDir_ >= 0) retired_.push_back(pendingDir_);
        } else {
            firstPending_ = std::chrono::steady_clock::now();
        }
        pendingFile_ = fileFd;
        pendingDir_ = dirFd;
        ++submitted_;
    }
    wake_.notify_one();
}

bool PreferencesFlusher::waitIdle(std::string& error) {
    std::unique_lock lock(mutex_);
    urgent_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return synced_ == submitted_; });
    urgent_ = false;
    error = std::move(failure_);
    failure_.clear();
    return error.empty();
}

bool PreferencesFlusher::failed() {
    std::lock_guard lock(mutex_);
    return !failure_.empty();
}

void PreferencesFlusher::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pendingFile_ >= 0; });
        if (pendingFile_ < 0) {  // stopping with nothing left to sync
            for (int fd : retired_) ::close(fd);
            retired_.clear();
            if (heldFile_ >= 0) ::close(heldFile_);
            heldFile_ = -1;
            return;
        }
        // Writes of one burst (a knife and its apple, a level's end) share one sync.
        wake_.wait_until(lock, firstPending_ + kWindow, [this] { return urgent_ || stop_; });
        const int file = pendingFile_;
        const int dir = pendingDir_;
        const std::uint64_t generation = submitted_;
        pendingFile_ = pendingDir_ = -1;
        lock.unlock();

        std::string failure;
        if (::fsync(file) != 0) failure = std::string("cannot sync the store file: ") + std::strerror(errno);
        // The rename lives in the folder: without this a power cut could bring back the old file.
        if (dir >= 0) {
            if (::fsync(dir) != 0 && failure.empty())
                failure = std::string("cannot sync the store's folder: ") + std::strerror(errno);
            ::close(dir);
        }

        lock.lock();
        if (!failure.empty()) failure_ = failure;
        synced_ = generation;
        if (synced_ == submitted_) idle_.notify_all();
        if (heldFile_ >= 0) retired_.push_back(heldFile_);
        heldFile_ = file;
        std::vector<int> closing;
        closing.swap(retired_);
        lock.unlock();
        for (int fd : closing) ::close(fd);
        lock.lock();
    }
}

}  // namespace engine::detail

// The preference store's background syncer. The main thread writes and renames the store file
// itself (so a process killed right after a write finds it) and hands the open file here; this
// thread waits for stable storage (fsync of the file, then of its folder) off the frame.
//   Files handed over faster than they can be synced are coalesced: only the newest one of a
//   folder needs syncing, the older ones were replaced by it. A file waits at most kWindow
//   before its sync starts, so a write reaches stable storage well within 100 ms.
//   waitIdle() (pause, quit, save) blocks until everything handed over is on stable storage.
//   The newest file stays open here until a newer one replaces it, and replaced files are
//   closed by this thread: the last close of a replaced file frees it, and on a busy disk that
//   waits for its writeback (milliseconds), which must not happen in the main thread's rename
//   or close.
//   A process forked from one that had a syncer starts a fresh one on its first write.
// Owned and called by the store on the main thread; the worker touches only its own state.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace engine::detail {

class PreferencesFlusher {
public:
    static constexpr std::chrono::milliseconds kWindow{20};

    // The syncer of this process, started on first use.
    static PreferencesFlusher& instance();

    // Takes ownership of both descriptors (closed once synced or superseded).
    void submit(int fileFd, int dirFd);
    // Blocks until every submitted file and folder is on stable storage. False when a sync
    // failed since the last call; then `error` names the failure.
    bool waitIdle(std::string& error);
    // Whether a sync failed since the last waitIdle (no wait).
    bool failed();

    // Syncs what is left and ends the worker (at exit; a forked child leaves its parent's alone).
    static void stopAtExit();

    ~PreferencesFlusher();

private:
    PreferencesFlusher();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int pendingFile_ = -1;
    int pendingDir_ = -1;
    int heldFile_ = -1;          // the newest synced file, kept open until it is replaced
    std::vector<int> retired_;   // descriptors this thread is to close
    std::chrono::steady_clock::time_point firstPending_;
    std::uint64_t submitted_ = 0;
    std::uint64_t synced_ = 0;
    bool urgent_ = false;
    bool stop_ = false;
    std::string failure_;
    pid_t owner_;
    std::thread thread_;
};

}  // namespace engine::detail

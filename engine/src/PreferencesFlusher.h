// The preference store's writer: a background thread that owns every disk call of the store
// after its first read, so the frame never waits for the disk.
//   The store hands over its whole serialised state on every change; only the newest one is
//   kept. The first change of a burst starts kWriteDelay; then the newest state is written to a
//   temporary file and renamed over the store (a frame that changes score and coins writes once,
//   and a value is in the file within about kWriteDelay plus one write of the change).
//   Stable storage (fsync of the file, then of its folder) comes at most once per kSyncInterval
//   while play goes on: a killed process loses only the last kWriteDelay, a power cut at most
//   the last kSyncInterval.
//   waitIdle() (pause, quit, save) writes what is waiting at once and blocks until it is on
//   stable storage.
//   A process forked from one that had a writer starts a fresh one on its first use.
// Owned and called by the store on the main thread; the worker touches only its own state.
#pragma once
#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine::detail {

class PreferencesFlusher {
public:
    static constexpr std::chrono::milliseconds kWriteDelay{30};
    static constexpr std::chrono::milliseconds kSyncInterval{15000};

    // The writer of this process, started on first use.
    static PreferencesFlusher& instance();

    // The store's whole new text for dir/prefs.json, replacing any text still waiting.
    void submit(const std::string& dir, std::string text);
    // Writes what waits and blocks until everything submitted is on stable storage. False when
    // the newest write or a sync failed since the last call; then `error` names the failure.
    bool waitIdle(std::string& error);
    // Why the newest write failed (memory holds what the file does not), or empty; no wait.
    std::string failure();

    // Writes and syncs what is left and ends the worker (at exit; a forked child leaves its
    // parent's alone).
    static void stopAtExit();

    ~PreferencesFlusher();

private:
    PreferencesFlusher();
    void run();
    void writePending(std::unique_lock<std::mutex>& lock);
    void syncWritten(std::unique_lock<std::mutex>& lock);
    int folderFd(const std::string& dir);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;

    // Waiting to be written (under the mutex).
    bool hasPending_ = false;
    std::string pendingDir_;
    std::string pendingText_;
    std::chrono::steady_clock::time_point firstPending_;
    std::uint64_t submitted_ = 0;  // generation of the newest submission
    std::uint64_t settled_ = 0;    // newest generation written and synced (or failed)

    // Written, not yet synced (worker only, but read under the mutex).
    int unsyncedFile_ = -1;
    std::string unsyncedDir_;
    std::uint64_t written_ = 0;
    std::chrono::steady_clock::time_point lastSync_;

    std::string dirOfFd_;
    int dirFd_ = -1;

    bool urgent_ = false;
    bool stop_ = false;
    std::string writeFailure_;  // the newest write's failure, cleared by a later good write
    std::string syncFailure_;   // a sync's failure, reported once by waitIdle
    pid_t owner_;
    std::thread thread_;
};

}  // namespace engine::detail

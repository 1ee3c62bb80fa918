/*
 * Takes text for files from the caller and lets one worker thread write it; the browser build
 * writes within the call. A mutex guards the queue, two counters and the last failure: add()
 * raises added_, the worker takes the whole queue, writes it unlocked, then raises written_, which
 * flush() waits on. Threads do not survive a fork, so the entry points compare process ids before
 * using an Appender.
 */
#include "LineAppender.h"

#include <fstream>

#ifndef __EMSCRIPTEN__
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#endif

namespace engine::detail {
namespace {

bool appendNow(const std::string& file, const std::string& text, bool replace = false) {
    std::ofstream out(file, (replace ? std::ios::trunc : std::ios::app) | std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

#ifdef __EMSCRIPTEN__
std::string g_failure;
#else
class Appender {
public:
    Appender() : owner_(::getpid()), thread_([this] { run(); }) {}
    ~Appender() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // The worker empties the queue before it heeds stop_, so joining also waits for the last
        // writes.
        wake_.notify_all();
        thread_.join();
    }
    void add(const std::string& file, std::string line, bool replace) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(Entry{file, std::move(line), replace});
            ++added_;
        }
        wake_.notify_one();
    }
    void flush() {
        std::unique_lock lock(mutex_);
        // A failed write counts as written, so an error cannot block this forever.
        done_.wait(lock, [this] { return written_ == added_; });
    }
    std::string takeFailure() {
        std::lock_guard lock(mutex_);
        return std::exchange(failure_, {});
    }
    pid_t owner() const { return owner_; }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Tests the queue, not stop_: lines still waiting at the end are written first.
            if (queue_.empty()) return;
            // Lines queued together for one file go out in one open and one write.
            std::deque<Entry> batch;
            batch.swap(queue_);
            // Taken with the batch, as added_ may grow meanwhile. If it was 5 and two more arrive,
            // written_ becomes 5 and flush() waits on for 7.
            const unsigned long long upTo = added_;
            lock.unlock();
            std::string failed;
            while (!batch.empty()) {
                const std::string file = batch.front().file;
                std::string text;
                bool replace = false;
                // Only neighbours are joined, which keeps the order: A, A, B, A makes three
                // writes.
                while (!batch.empty() && batch.front().file == file) {
                    // A new whole content makes what was queued before it for the file moot.
                    if (batch.front().replace) {
                        // Append "x", replace with "y", append "z" ends as one truncating write of
                        // "yz".
                        text.clear();
                        replace = true;
                    }
                    text += batch.front().text;
                    batch.pop_front();
                }
                if (!appendNow(file, text, replace)) failed = file;
            }
            lock.lock();
            // Set under the same lock as written_, so after flush() the failure is there to take.
            if (!failed.empty()) failure_ = failed;
            written_ = upTo;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    struct Entry {
        std::string file, text;
        bool replace = false;
    };
    std::deque<Entry> queue_;
    unsigned long long added_ = 0;
    unsigned long long written_ = 0;
    bool stop_ = false;
    std::string failure_;
    pid_t owner_;
    // Declared last: the thread starts in the constructor and uses the members above at once.
    std::thread thread_;
};

// One per process; a forked child (tests) starts its own and leaves its parent's alone.
Appender* g_appender = nullptr;
struct ExitGuard {
    ~ExitGuard() {
        // A forked child must not delete its parent's Appender, whose thread it could not join.
        if (g_appender && g_appender->owner() == ::getpid()) delete g_appender;
        g_appender = nullptr;
    }
};

Appender& appender() {
    static ExitGuard guard;
    if (!g_appender || g_appender->owner() != ::getpid()) g_appender = new Appender();
    return *g_appender;
}
#endif

}  // namespace

// Written as given; the caller supplies the line break.
void appendLine(const std::string& file, std::string line) {
#ifdef __EMSCRIPTEN__
    if (!appendNow(file, line)) g_failure = file;
#else
    appender().add(file, std::move(line), false);
#endif
}

void replaceFile(const std::string& file, std::string text) {
#ifdef __EMSCRIPTEN__
    if (!appendNow(file, text, true)) g_failure = file;
#else
    appender().add(file, std::move(text), true);
#endif
}

void flushAppends() {
#ifndef __EMSCRIPTEN__
    if (g_appender && g_appender->owner() == ::getpid()) g_appender->flush();
#endif
}

std::string takeAppendFailure() {
#ifdef __EMSCRIPTEN__
    return std::exchange(g_failure, {});
#else
    // Asking starts no worker.
    if (!g_appender || g_appender->owner() != ::getpid()) return {};
    return g_appender->takeFailure();
#endif
}

}  // namespace engine::detail

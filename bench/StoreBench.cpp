// The preference store's write as the main thread sees it, and the other design considered: a
// writer thread fed by an ordered queue. Compare with DataBench's BM_BareWriteAndRename (write,
// fsync, rename and folder fsync of the same bytes inline) and BM_CodePlayerPrefsSetInt.
//   BM_StoreSet          Preferences::setString of a changing value (write and rename here,
//                        the fsyncs on the store's background syncer)
//   BM_StoreSetEqual     setting the value already stored (writes nothing)
//   BM_QueuedWriter      the queue design: serialise and hand the bytes to a writer thread that
//                        writes, syncs and renames in order (what the main thread pays for it;
//                        a process killed right after the call may not find the value)
// The store holds 40 entries of the game's enciphered size. Run on the real disk (the data
// folder's file system), not tmpfs: ZW_BENCH_DIR picks the folder (default: the build folder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;

namespace {

fs::path benchDir(const char* name) {
    const char* base = std::getenv("ZW_BENCH_DIR");
    fs::path dir = fs::path(base ? base : fs::current_path().string()) /
                   ("zw-store-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

nlohmann::json sampleStore() {
    nlohmann::json doc = nlohmann::json::object();
    for (int i = 0; i < 40; ++i)
        doc["U2F2ZWRLZXlOdW1iZXI" + std::to_string(i) + "=="] = "ZW5jaXBoZXJlZFZhbHVlT2ZBTnVtYmVy" + std::to_string(i);
    return doc;
}

void fillStore(const fs::path& dir) {
    engine::paths::setDataDir(dir.string());
    engine::Preferences::reload();
    const nlohmann::json doc = sampleStore();
    for (auto it = doc.begin(); it != doc.end(); ++it) engine::Preferences::setString(it.key(), it.value());
    engine::Preferences::save();
}

void BM_StoreSet(benchmark::State& state) {
    const fs::path dir = benchDir("set");
    fillStore(dir);
    long i = 0;
    for (auto _ : state) engine::Preferences::setString("bestScore", std::to_string(++i));
    engine::Preferences::save();
    engine::Preferences::reload();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreSet)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StoreSetEqual(benchmark::State& state) {
    const fs::path dir = benchDir("equal");
    fillStore(dir);
    engine::Preferences::setString("language", "en");
    for (auto _ : state) engine::Preferences::setString("language", "en");
    engine::Preferences::reload();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreSetEqual)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool writeAll(int fd, const std::string& text) {
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void syncedReplace(const fs::path& dir, int dirFd, const std::string& text) {
    const std::string temp = (dir / "prefs.json.tmp").string(), path = (dir / "prefs.json").string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    writeAll(fd, text);
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    ::fsync(dirFd);
}

// The writer-thread design: every write is queued in order; the thread writes each one whole
// (a later one may not skip an earlier one, or a kill could show an older store after a newer).
class QueuedWriter {
public:
    explicit QueuedWriter(fs::path dir) : dir_(std::move(dir)) {
        dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        thread_ = std::thread([this] { run(); });
    }
    ~QueuedWriter() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        ::close(dirFd_);
    }
    void push(std::string text) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(text));
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;
            std::string text = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            syncedReplace(dir_, dirFd_, text);
            lock.lock();
        }
    }
    fs::path dir_;
    int dirFd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    bool stop_ = false;
    std::thread thread_;
};

void BM_QueuedWriter(benchmark::State& state) {
    const fs::path dir = benchDir("queue");
    nlohmann::json doc = sampleStore();
    {
        QueuedWriter writer(dir);
        long i = 0;
        for (auto _ : state) {
            doc["bestScore"] = std::to_string(++i);
            writer.push(doc.dump() + "\n");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_QueuedWriter)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

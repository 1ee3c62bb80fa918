// InstanceLock: one game per data folder. Two programs writing one store would each keep their
// own coins in memory and the last writer's would win, so a second start on a folder that a
// running game holds is refused. The lock is an advisory flock on a file in the data folder:
// the system lets it go when the program ends, however it ends (a crash, a kill), so a dead
// game never blocks the next start. Held for the object's life; Linux only (the web build
// keeps its data in the browser).
#pragma once
#include <optional>
#include <string>

namespace app {

class InstanceLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    // The lock on `dataDir`, or nothing with the line to print in `error` (another game holds
    // the folder, or the lock file cannot be made).
    static std::optional<InstanceLock> take(const std::string& dataDir, std::string& error);
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace app

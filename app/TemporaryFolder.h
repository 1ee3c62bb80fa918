// TemporaryFolder: a fresh folder of our own under the system's temporary directory, removed
// with everything in it when the object goes. The demo shoots its frames into one, and runs
// without a player (the demo, the autoplayer) keep their saves in one (useScratchDataDir), so
// that what they store never reaches the player's progress: the player's folder is then never
// looked up, so it is neither created nor read.
#pragma once
#include <optional>
#include <string>

namespace app {

class TemporaryFolder {
public:
    // Nothing (and the reason in `error`) when the folder cannot be made. The name starts with
    // `prefix` and ends in random letters.
    static std::optional<TemporaryFolder> create(const std::string& prefix, std::string& error);
    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    friend std::optional<TemporaryFolder> useScratchDataDir(std::string& error);
    explicit TemporaryFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;       // empty once moved from
    bool holdsStore_ = false;  // the data folder: the store is written out before it goes
};

// Makes a temporary folder the program's data folder for the rest of the run.
std::optional<TemporaryFolder> useScratchDataDir(std::string& error);

}  // namespace app

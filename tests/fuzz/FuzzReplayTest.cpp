// Every seed of the fuzz corpora and every input that ever crashed a fuzz target, fed to the
// target's entry function: a fixed crash stays fixed, and a seed that stops parsing shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> inputsOf(const std::string& kind, std::string_view target) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(ZW_FUZZ_DIR) / kind / std::string(target);
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename() != "README.md") files.push_back(e.path());
    return files;
}

void replay(const std::string& kind) {
    for (const fuzz::Target& t : fuzz::targets()) {
        const auto files = inputsOf(kind, t.name);
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(t.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        }
    }
}
}  // namespace

TEST(FuzzReplay, EveryTargetHasSeeds) {
    for (const fuzz::Target& t : fuzz::targets()) EXPECT_FALSE(inputsOf("corpus", t.name).empty()) << t.name;
}

TEST(FuzzReplay, SeedsRunClean) {
    replay("corpus");
}

TEST(FuzzReplay, KeptCrashesRunClean) {
    replay("regressions");
}

// The engine's core stands alone: the platform's stand-ins (the local ad network and its views,
// the house-ad creative, the local companion) are a library of their own beside it
// (engine/platform-sim/), so a program that links the core links none of them. Checked in the
// sources (no core file includes them) and in the built library (it defines none of them).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(EngineLayer, NoCoreSourceIncludesAPlatformStandIn) {
    const fs::path engine = fs::path(ZW_TEST_DATA_DIR).parent_path() / "engine";
    const std::regex include(R"(^\s*#\s*include\s+"platform-sim/)");
    std::vector<std::string> found;
    int files = 0;
    for (const char* part : {"include", "src"})
        for (const auto& entry : fs::recursive_directory_iterator(engine / part)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, include)) found.push_back(entry.path().filename().string() + ": " + line);
        }
    EXPECT_GT(files, 100) << "the walk found the engine's sources";
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(EngineLayer, TheCoreLibraryDefinesNoPlatformStandIn) {
    const std::string command = std::string("'") + ZW_NM + "' -C --defined-only '" + ZW_ENGINE_LIBRARY + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << command;
    std::vector<std::string> standIns;
    size_t symbols = 0;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string line = buffer;
        ++symbols;
        if (line.find("engine::ads::") != std::string::npos || line.find("engine::companion::") != std::string::npos)
            standIns.push_back(line);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
    EXPECT_GT(symbols, 1000u) << "nm read the engine library";
    EXPECT_TRUE(standIns.empty()) << standIns.size() << " stand-in symbols, the first: "
                                  << (standIns.empty() ? "" : standIns.front());
}

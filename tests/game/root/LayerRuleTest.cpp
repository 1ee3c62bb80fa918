// The game's folders stack one way: a file includes only headers of its own folder, of the
// folders below it, of the engine and of libraries; and nothing in the game library includes
// the sample screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(LayerRule, NoGameFolderIncludesOneAboveItsOwn) {
    // From the bottom; the composition root is the top.
    const std::vector<std::string> order = {"core",     "data",     "ui",      "content", "audio",
                                            "platform", "gameplay", "screens", "root"};
    std::map<std::string, int> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = static_cast<int>(i);

    const fs::path game = fs::path(ZW_TEST_DATA_DIR).parent_path() / "game";
    ASSERT_TRUE(fs::is_directory(game)) << game;
    const std::regex include(R"(^\s*#\s*include\s+"([^"/]+)/)");
    std::vector<std::string> upward;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string folder = fs::relative(entry.path(), game).begin()->string();
        ASSERT_TRUE(rank.count(folder)) << "a game folder without a place in the order: " << folder;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target == "samples" || line.find("Sample") != std::string::npos)
                upward.push_back(entry.path().filename().string() + " includes a sample: " + line);
            auto it = rank.find(target);
            if (it != rank.end() && it->second > rank[folder])
                upward.push_back(folder + "/" + entry.path().filename().string() + " -> " + target);
        }
    }
    EXPECT_GT(files, 100) << "the walk found the game's sources";
    EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}

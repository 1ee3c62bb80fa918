// engine/README.md names every public header of the engine once, with what it is for, and no
// header that is gone: a reader looking for the right header starts there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(EngineReadme, ListsEveryPublicHeaderAndNoOther) {
    const fs::path engine = fs::path(ZW_TEST_DATA_DIR).parent_path() / "engine";
    const fs::path include = engine / "include" / "engine";
    ASSERT_TRUE(fs::is_directory(include)) << include;
    std::set<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(include))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            headers.insert(fs::relative(entry.path(), include).generic_string());
    EXPECT_GT(headers.size(), 40u) << "the walk found the engine's headers";

    std::ifstream in(engine / "README.md");
    ASSERT_TRUE(in) << "engine/README.md is missing";
    // A row of the headers table: | `ui/Button.h` | what it is for |
    const std::regex row(R"(^\|\s*`([^`]+\.h)`\s*\|\s*(.*?)\s*\|\s*$)");
    std::multiset<std::string> listed;
    std::vector<std::string> problems;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        listed.insert(m[1]);
        if (m[2].length() == 0) problems.push_back(std::string(m[1]) + ": no line saying what it is for");
    }
    for (const std::string& h : headers)
        if (!listed.count(h)) problems.push_back(h + ": not listed");
    for (const std::string& h : listed) {
        if (!headers.count(h)) problems.push_back(h + ": listed, but no such header");
        if (listed.count(h) > 1) problems.push_back(h + ": listed more than once");
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

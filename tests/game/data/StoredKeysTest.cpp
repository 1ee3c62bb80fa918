// The list of stored keys is the only place a key is spelt: every name is distinct, and no
// game source outside the lists writes a stored or data-cache key name as a string of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "core/CacheKeys.h"
#include "data/CodePlayerPrefs.h"
#include "data/StoredKeys.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(ZW_TEST_DATA_DIR).parent_path() / "game";

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names a list header declares, in the order written.
std::vector<std::string> declaredNames(const fs::path& header) {
    const std::string text = readFile(header);
    const std::regex declaration(R"re(inline constexpr \w+(?:<\w+>)? \w+\{"([^"]*)")re");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator();
         ++it)
        names.push_back((*it)[1]);
    return names;
}

}  // namespace

TEST(StoredKeys, EveryNameIsDeclaredOnceAndSpeltNowhereElse) {
    std::vector<std::string> names = declaredNames(kGame / "data" / "StoredKeys.h");
    ASSERT_GE(names.size(), 20u) << "the declarations were found";
    const std::vector<std::string> cacheNames = declaredNames(kGame / "core" / "CacheKeys.h");
    ASSERT_EQ(cacheNames.size(), 3u);
    names.insert(names.end(), cacheNames.begin(), cacheNames.end());
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is declared twice";

    std::vector<std::string> retyped;
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        if (path.filename() == "StoredKeys.h" || path.filename() == "CacheKeys.h") continue;
        std::ifstream in(path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const size_t code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            for (const std::string& name : unique) {
                // "Language" is also the name of a configuration entry, read as such.
                if (name == "Language") continue;
                if (line.find('"' + name + '"') != std::string::npos)
                    retyped.push_back(path.filename().string() + ":" + std::to_string(number) + " " + name);
            }
        }
    }
    EXPECT_TRUE(retyped.empty()) << ::testing::PrintToString(retyped);
}

using StoredKeyFixture = datatest::DataFixture;

TEST_F(StoredKeyFixture, AKeyReadsItsOwnDefaultAndKeepsItsKind) {
    using game::CodePlayerPrefs;
    namespace keys = game::StoredKeys;
    EXPECT_EQ(CodePlayerPrefs::Get(keys::soundSwitch), 1);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::unlockKnifes), "1");
    EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelGet), "False,False,False,False,");
    EXPECT_FALSE(CodePlayerPrefs::Has(keys::userCashOpen));

    CodePlayerPrefs::Set(keys::userCashOpen, false);
    EXPECT_TRUE(CodePlayerPrefs::Has(keys::userCashOpen));
    // A flag is the int 0 or 1 in the store, as it always was.
    EXPECT_EQ(CodePlayerPrefs::GetString(std::string(keys::userCashOpen.name)), "0");
    CodePlayerPrefs::Set(keys::userCash, 12.5f);
    EXPECT_EQ(CodePlayerPrefs::GetString(std::string(keys::userCash.name)), "12.5");
}

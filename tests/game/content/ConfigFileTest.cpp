/*
 * Checks the configuration texts built into the program against the asset files on disk, and the
 * lookup that answers keys from them. The ConfigFile tests compare bytes, line ends and record
 * layout, using the helpers below to read and split text. The GameConfigWrap tests call LoadConfig
 * and then ask for keys through Get, which prefers remote values over embedded ones. Both
 * dictionaries are static and outlive a test, so the order of tests matters and remote values have
 * to be cleared again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "content/ConfigFile.h"
#include "content/GameConfigWrap.h"

using game::ConfigFile;
using game::GameConfigWrap;

namespace {

// Binary mode keeps CR LF pairs as they are on disk, which the byte comparisons depend on. A
// missing file records a failure but still returns an empty string.
std::string readAsset(const std::string& name) {
    std::ifstream in(std::string(ZW_TEST_DATA_DIR) + "/../assets/config/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A final CR LF adds no empty last line, while empty lines in between are kept: "a\r\n\r\nb\r\n"
// gives "a", "" and "b".
std::vector<std::string> splitCrLf(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(at));
            break;
        }
        lines.emplace_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// ASSERT_FALSE leaves just this helper at the first bad byte, so the caller goes on to its next
// text. An empty text fails too, by the last check.
void expectOnlyCrLf(std::string_view text, const char* name) {
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        const bool cr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        ASSERT_FALSE(lf || cr) << name << ": a lone line end at byte " << i;
    }
    EXPECT_TRUE(text.ends_with("\r\n")) << name;
}

TEST(ConfigFile, CatalogueTextsAreEmbeddedByteForByte) {
    EXPECT_EQ(ConfigFile::levelsStr, readAsset("levels.txt"));
    EXPECT_EQ(ConfigFile::levelIdsStr, readAsset("levelIds.txt"));
    expectOnlyCrLf(ConfigFile::levelsStr, "levels");
    expectOnlyCrLf(ConfigFile::levelIdsStr, "levelIds");
    expectOnlyCrLf(ConfigFile::gameConfig, "gameConfig");
}

TEST(ConfigFile, GameConfigIsItsTextWithTheBuildSettingsFilledIn) {
    std::string expected = readAsset("gameConfig.txt");
    const std::pair<const char*, const char*> settings[] = {
        {"${AD_APP_KEY}", game::BuildSettings::AD_APP_KEY},
        {"${AD_REWARD_KEY}", game::BuildSettings::AD_REWARD_KEY},
        {"${AD_INTERSTITIAL_KEY}", game::BuildSettings::AD_INTERSTITIAL_KEY},
        {"${AD_BANNER_KEY_ANDROID}", game::BuildSettings::AD_BANNER_KEY_ANDROID},
        {"${AD_BANNER_KEY_IOS}", game::BuildSettings::AD_BANNER_KEY_IOS},
        {"${AD_SDK_KEY}", game::BuildSettings::AD_SDK_KEY},
    };
    for (auto [placeholder, value] : settings) {
        // One occurrence is replaced per placeholder. A second one would stay in the expected text
        // and show up as a difference below.
        const size_t at = expected.find(placeholder);
        ASSERT_NE(at, std::string::npos) << placeholder;
        expected.replace(at, std::string_view(placeholder).size(), value);
    }
    EXPECT_EQ(ConfigFile::gameConfig, expected);
    EXPECT_TRUE(ConfigFile::gameConfig.starts_with("\r\n"));  // the text opens with an empty line
}

TEST(ConfigFile, CatalogueLinesKeepTheirLayout) {
    // One record per line, keys in the fixed order, stages and boss designs apart.
    const auto lines = splitCrLf(ConfigFile::levelsStr);
    std::string previousGroup;
    // Starts true because the first record always opens a new group but needs no blank line above
    // it.
    bool blankBefore = true;
    int records = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line.starts_with("//")) {
            // A comment line leaves the flag alone, so a blank line followed by a comment still
            // counts as a blank line before the record.
            blankBefore = blankBefore || line.empty();
            continue;
        }
        const size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        const std::string id = line.substr(0, eq);
        // Four-character ids group by their first character, others by their first three: 1203
        // would fall under "1".
        const std::string group = id.size() == 4 ? id.substr(0, 1) : id.substr(0, 3);
        // Works both ways: a new group needs a blank line before it, and a blank line inside a
        // group fails.
        EXPECT_EQ(group != previousGroup, blankBefore) << "blank line before " << id;
        previousGroup = group;
        blankBefore = false;
        ++records;
        const std::string body = line.substr(eq + 1);
        size_t at = 0;
        // Each search starts where the previous key was found, so a key that is present but out of
        // order fails like a missing one.
        for (const char* key :
             {"maxLife", "rotates", "isBoss", "img", "knifes", "apples", "snows", "hearts", "bombs"}) {
            const size_t found = body.find(std::string("\"") + key + "\":", at);
            ASSERT_NE(found, std::string::npos) << id << " " << key;
            at = found;
        }
        EXPECT_TRUE(body.starts_with("{\"maxLife\":") && body.ends_with("\"bombs\":[]}")) << id;
    }
    EXPECT_EQ(records, 39 + 70);
}

TEST(GameConfigWrap, LoadConfigAnswersTheEmbeddedKeys) {
    // Holds only while nothing earlier in the same process has called LoadConfig.
    EXPECT_EQ(GameConfigWrap::Get("Language"), "");  // nothing before LoadConfig
    GameConfigWrap::configDic["Stale"] = "x";
    GameConfigWrap::LoadConfig();
    EXPECT_EQ(GameConfigWrap::Get("Stale"), "");  // replaced, not merged
    const std::pair<const char*, std::string> expected[] = {
        {"Language", "English:en;German:de;French:fr;Spanish:es;Portuguese:pt-BR;Italian:it;Polish:pl;Russian:ru;"
                     "Turkish:tr;Indonesian:id;Vietnamese:vi;Japanese:ja;Korean:ko;ChineseSimplified:zh-CN;"
                     "ChineseTraditional:zh-TW;Chinese:zh-CN;Arabic:ar;Hindi:hi"},
        {"LanguageDefault", "en"},
        {"LanguageSelects", "English:en;Deutsch:de;Français:fr;Español:es;Português (Brasil):pt-BR;Italiano:it;"
                            "Polski:pl;Русский:ru;Türkçe:tr;Bahasa Indonesia:id;Tiếng Việt:vi;日本語:ja;한국어:ko;"
                            "简体中文:zh-CN;繁體中文:zh-TW;العربية:ar;हिन्दी:hi"},
        {"MopubAppKey", game::BuildSettings::AD_APP_KEY},
        {"MopubRewardKey", game::BuildSettings::AD_REWARD_KEY},
        {"MopubInterstitialKey", game::BuildSettings::AD_INTERSTITIAL_KEY},
        {"MopubBannerKeyAndroid", game::BuildSettings::AD_BANNER_KEY_ANDROID},
        {"MopubBannerKeyIos", game::BuildSettings::AD_BANNER_KEY_IOS},
        {"AppLovinSdkKey", game::BuildSettings::AD_SDK_KEY},
        {"AppId", "0"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(GameConfigWrap::Get(key), value) << key;
    EXPECT_EQ(GameConfigWrap::Get("FlurryAppId").size(), 20u);
    EXPECT_EQ(GameConfigWrap::Get("NoSuchKey"), "");
}

TEST(GameConfigWrap, RemoteValuesComeFirst) {
    GameConfigWrap::LoadConfig();
    // Values here are JSON of any type: a string comes back without quotes, a number or a bool as
    // its JSON text.
    GameConfigWrap::resultDic["AppId"] = "42";
    GameConfigWrap::resultDic["online_version"] = nlohmann::json(1.5);
    GameConfigWrap::resultDic["flag"] = true;
    EXPECT_EQ(GameConfigWrap::Get("AppId"), "42");
    EXPECT_EQ(GameConfigWrap::Get("online_version"), "1.5");
    EXPECT_EQ(GameConfigWrap::Get("flag"), "true");
    // Left in place, the "42" would hide the embedded "0" from the next line and from later tests.
    GameConfigWrap::resultDic.clear();
    EXPECT_EQ(GameConfigWrap::Get("AppId"), "0");
}

}  // namespace

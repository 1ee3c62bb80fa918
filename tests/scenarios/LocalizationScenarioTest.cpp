// Headless scenarios of the game's language: the system language (the locale environment the
// device reads) mapped through the shipped language list, the language kept under
// "UserLanguageSet" across restarts, a table without a text showing its key, and the German
// table: every key of the English one, and every screen of a German game without an English
// word or a text too wide for its label.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScreenScenario.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace {

using nlohmann::json;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;

const std::string kEnglishReminder =
    "Your knives are sharp and the board is spinning. Come back and beat your best!";
// The reminder's text is the game's LocalNotificationMsg, read when the game goes away.
const std::string kGoAway = "wait 1\nbackground\nwait 1\n";

class LocalizationScenario : public testing_support::ScreenScenario {
protected:
    void SetUp() override {
        ScreenScenario::SetUp();
        // The device takes its language from the first preferred locale; LANGUAGE would add
        // fallbacks of the machine running the tests.
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
    }
    void TearDown() override {
        ::unsetenv("ZW_ASSETS_DIR");
        ScreenScenario::TearDown();
    }
    static void systemLocale(const std::string& locale) { ::setenv("LANG", locale.c_str(), 1); }

    // The plain entries of the run's store (the language keys are not enciphered).
    std::string plain(const std::string& key) const {
        const json prefs = json::parse(testing_support::readText(run.data() / "prefs.json"), nullptr, false);
        return prefs.is_object() ? prefs.value(key, std::string("<absent>")) : "<no store>";
    }
    static std::string reminder(const json& d) {
        return d["notifications"].empty() ? "<none>" : d["notifications"].back().value("message", "");
    }
};

// A shipped language table as key -> text (comments and empty lines left out).
std::map<std::string, std::string> table(const std::string& code);

TEST_F(LocalizationScenario, EachSystemLanguageEndsInItsTableAndAnyOtherInEnglish) {
    struct Case {
        const char* locale;
        const char* code;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "en"}, Case{"fr_FR.UTF-8", "fr"}, Case{"zh_TW.UTF-8", "zh-TW"},
                          Case{"zh_SG.UTF-8", "zh-CN"}, Case{"pt_BR.UTF-8", "pt-BR"}, Case{"ar_EG.UTF-8", "ar"},
                          Case{"sv_SE.UTF-8", "en"}, Case{"C", "en"}}) {
        SCOPED_TRACE(c.locale);
        std::filesystem::remove_all(run.data());
        systemLocale(c.locale);
        play(kGoAway + dump("away"));
        EXPECT_EQ(plain("UserLanguageSet"), c.code);
        EXPECT_EQ(plain("Language"), c.code);
        EXPECT_EQ(reminder(state("away")), table(c.code).at("LocalNotificationMsg"));
    }
}

TEST_F(LocalizationScenario, TheLanguageInUseIsStoredAndEachStartFollowsTheDeviceAgain) {
    systemLocale("sv_SE.UTF-8");
    play(kGoAway);
    ASSERT_EQ(plain("UserLanguageSet"), "en");
    play(kGoAway + dump("second"));
    EXPECT_EQ(plain("UserLanguageSet"), "en");
    EXPECT_EQ(reminder(state("second")), kEnglishReminder);

    // A code left by an older install (no table ships for it) is not taken back: the start
    // picks the device's language again and stores it.
    engine::paths::setDataDir(run.data().string());
    engine::Preferences::reload();
    engine::Preferences::setString("UserLanguageSet", "sv");
    engine::Preferences::setString("Language", "sv");
    // On disk before the game starts: the store's writer would otherwise land it after the game's own.
    ASSERT_TRUE(engine::Preferences::save());
    play(kGoAway + dump("third"));
    EXPECT_EQ(plain("UserLanguageSet"), "en");
    EXPECT_EQ(plain("Language"), "en");
    EXPECT_EQ(reminder(state("third")), kEnglishReminder);
}

TEST_F(LocalizationScenario, ATextMissingFromTheTableShowsItsKey) {
    // The game's own assets, but an English table without the reminder and with an empty notice.
    const std::filesystem::path assets = run.dir / "assets", source = ZW_SOURCE_ASSETS_DIR;
    std::filesystem::create_directories(assets / "lang");
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.path().filename() != "lang")
            std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    testing_support::writeText(assets / "lang/en.txt", "NoAdsToShow=\nOK=OK\nCancel=Cancel\nPlay=PLAY\n");
    ::setenv("ZW_ASSETS_DIR", assets.c_str(), 1);
    systemLocale("en_US.UTF-8");

    play(kThroughTheMenu + "click GameMainWindow callPassLevel\nwait 4\n" + dump("notice") +
         "background\nwait 1\n" + dump("away"));
    const json notice = state("notice");
    // The record button floats over the playing screen and under the dialog.
    ASSERT_EQ(notice["windows"], json::array({"GameMainWindow", "ReplayButtonWindow", "DialogWindow"}));
    EXPECT_EQ(notice["labels"].value("DialogWindow/labelMsg", ""), "NoAdsToShow");
    EXPECT_EQ(reminder(state("away")), "LocalNotificationMsg");
}

std::map<std::string, std::string> table(const std::string& code) {
    std::map<std::string, std::string> out;
    const std::string text = testing_support::readText(std::filesystem::path(ZW_SOURCE_ASSETS_DIR) / "lang" / (code + ".txt"));
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const size_t eq = line.find('=');
        if (!line.starts_with("//") && eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return out;
}

// The words of a text, lower case (letters, and every byte of a non-ASCII letter).
std::set<std::string> words(const std::string& text) {
    std::set<std::string> out;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? text[i] : ' ';
        // "\n" in a table is a line break, not the letter n.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            ++i;
        } else if (std::isalpha(c) || c >= 0x80) {
            word += static_cast<char>(std::tolower(c));
            continue;
        }
        if (!word.empty()) out.insert(word);
        word.clear();
    }
    return out;
}

const std::vector<std::string> kTables{"de", "fr", "es", "pt-BR", "it", "pl", "ru", "tr",
                                       "id", "vi", "ja", "ko", "zh-CN", "zh-TW", "ar", "hi"};

TEST(LanguageTables, EveryTableHasATextForEveryEnglishKeyAndNumbersOnlyWhereTheyGo) {
    const auto en = table("en");
    ASSERT_GT(en.size(), 50u);
    // The texts a window composes a number into; "{0}" anywhere else would show as it is.
    const std::set<std::string> composed{"Best", "Level", "LevelCaps", "InviteGetDes"};
    for (const std::string& code : kTables) {
        SCOPED_TRACE(code);
        const auto other = table(code);
        for (const auto& [key, text] : en) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(other.count(key)) << "no text";
            EXPECT_FALSE(other.at(key).empty());
            const bool place = other.at(key).find("{0}") != std::string::npos;
            EXPECT_TRUE(!place || composed.count(key)) << other.at(key);
        }
        for (const auto& [key, text] : other) EXPECT_TRUE(en.count(key)) << key << " is not an English key";
        EXPECT_EQ(other.at("LocalNotificationMsg").find_first_of("\"\\"), std::string::npos);
    }
}

TEST_F(LocalizationScenario, AGermanGameShowsNoEnglishWordAndEveryTextFitsItsLabel) {
    // An English word the German table never uses, on a German screen, is a text left in English.
    std::set<std::string> englishOnly, german;
    for (const auto& [key, text] : table("de")) german.merge(words(text));
    for (const auto& [key, text] : table("en"))
        for (const std::string& w : words(text))
            if (!german.count(w)) englishOnly.insert(w);
    ASSERT_TRUE(englishOnly.count("level") && englishOnly.count("best")) << "the word lists are wrong";

    systemLocale("de_DE.UTF-8");
    const std::string one = levelRecord(1, kStillBoard);
    const std::string next = "tap\nwait 1.9\n";
    play("wait 11\n" + dump("menu") + shot("menu-de") + "click MainMenuWindow StartGame\nwait 1\n" + dump("level1") +
             next + next + next + "tap\nwait 2.9\n" + dump("boss") + shot("boss-de") +
             // the boss breaks; its chooser rolls, offers three designs and takes the middle one
             "tap\nwait 3.5\n" + dump("chooser") + shot("chooser-de") + "click 360 600\nwait 1\n" +
             // level 6 loses its three lives on the knife stuck at its bottom
             "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\n" + dump("continue") + shot("continue-de") +
             "click GameFailWindow callNoRespawn\nwait 0.5\n" + dump("over") + shot("over-de"),
         {{1, one}, {2, one}, {3, one}, {4, one}, {5, levelRecord(1, kStillBoard, "", true)},
          {6, levelRecord(5, kStillBoard, "\"knifes\":[180]")}});

    struct Screen {
        const char* dump;
        const char* window;  // the window that must be open
        std::vector<std::string> shown;  // texts it must show
    };
    for (const Screen& screen : {Screen{"menu", "MainMenuWindow", {"SPIELEN", "REKORD 0", "Messer"}},
                                 Screen{"level1", "GameMainWindow", {"STUFE 1", "NÄCHSTE"}},
                                 Screen{"boss", "GameMainWindow", {"ENDGEGNER"}},
                                 Screen{"chooser", "GameMainWindow", {"BELOHNUNG"}},
                                 Screen{"continue", "GameFailWindow", {"WEITERSPIELEN?", "Nein, danke"}},
                                 Screen{"over", "GameFailWindow", {"SPIEL VORBEI", "Stufe 6", "NOCHMAL"}}}) {
        SCOPED_TRACE(screen.dump);
        const json d = state(screen.dump);
        ASSERT_NE(std::find(d["windows"].begin(), d["windows"].end(), screen.window), d["windows"].end())
            << d["windows"];
        std::set<std::string> texts;
        for (const auto& [path, t] : d["texts"].items()) {
            const std::string text = t["text"];
            texts.insert(text);
            for (const std::string& w : words(text)) EXPECT_FALSE(englishOnly.count(w)) << path << ": " << text;
            // A translated text fits its label: no word broken over two lines, no line outside.
            bool translated = false;
            for (const std::string& w : words(text)) translated = translated || german.count(w);
            if (!translated) continue;
            EXPECT_LE(t["need"][0].get<float>(), t["size"][0].get<float>()) << path << ": " << text;
            EXPECT_LE(t["need"][1].get<float>(), t["size"][1].get<float>() + 4) << path << ": " << text;
        }
        for (const std::string& s : screen.shown) EXPECT_TRUE(texts.count(s)) << s;
    }
}

}  // namespace

namespace {

// A game in each script family, from the device's locale: the menu and the game-over panel show
// the table's texts, numbers in the table's word order, every text inside its label.
struct ScriptCase {
    const char* locale;
    const char* code;
    std::vector<std::string> menu;  // texts the menu must show
    std::vector<std::string> over;  // and the game-over panel
};

class ScriptScenario : public LocalizationScenario, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptScenario, MenuAndGameOverShowTheTableInItsOwnScript) {
    const ScriptCase& c = GetParam();
    systemLocale(c.locale);
    const std::string shots = std::string("script-") + c.code;
    play("wait 11\n" + dump("menu") + shot(shots + "-menu") + "click MainMenuWindow StartGame\nwait 1\n" +
             "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\nclick GameFailWindow callNoRespawn\nwait 0.5\n" + dump("over") +
             shot(shots + "-over"),
         {{1, levelRecord(5, kStillBoard, "\"knifes\":[180]")}});
    EXPECT_EQ(plain("UserLanguageSet"), c.code);
    for (const auto& [name, shown] : {std::pair{"menu", c.menu}, std::pair{"over", c.over}}) {
        SCOPED_TRACE(name);
        const json d = state(name);
        std::set<std::string> texts;
        for (const auto& [path, t] : d["texts"].items()) {
            texts.insert(t["text"].get<std::string>());
            // The ad network's house banner is not the game's text.
            if (path.find("Banner") != std::string::npos || path.find("Ad") == 0) continue;
            EXPECT_LE(t["need"][0].get<float>(), t["size"][0].get<float>() + 1) << path << ": " << t["text"];
        }
        for (const std::string& s : shown) EXPECT_TRUE(texts.count(s)) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptScenario,
    testing::Values(ScriptCase{"pl_PL.UTF-8", "pl", {"GRAJ", "REKORD 0", "Koło"}, {"KONIEC GRY", "Poziom 1", "OD NOWA"}},
                    ScriptCase{"ru_RU.UTF-8", "ru", {"ИГРАТЬ", "РЕКОРД 0", "Ножи"}, {"КОНЕЦ ИГРЫ", "Уровень 1", "ЗАНОВО"}},
                    ScriptCase{"ja_JP.UTF-8", "ja", {"プレイ", "ベスト 0", "ナイフ"}, {"ゲームオーバー", "レベル 1", "リスタート"}},
                    ScriptCase{"zh_CN.UTF-8", "zh-CN", {"开始", "最高分 0"}, {"游戏结束", "第 1 关", "重新开始"}},
                    ScriptCase{"ar_SA.UTF-8", "ar", {"العب", "الأفضل 0"}, {"انتهت اللعبة", "المستوى 1", "من جديد"}},
                    ScriptCase{"hi_IN.UTF-8", "hi", {"खेलें", "बेस्ट 0", "चाकू"}, {"गेम ओवर", "लेवल 1", "फिर से खेलें"}}),
    [](const testing::TestParamInfo<ScriptCase>& info) {
        std::string name = info.param.code;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

}  // namespace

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

TEST_F(LocalizationScenario, EverySystemLanguageEndsInTheShippedEnglishTable) {
    // The shipped list has English and German; any other language, or none, takes LanguageDefault.
    for (const std::string locale : {"en_US.UTF-8", "fr_FR.UTF-8", "zh_TW.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        std::filesystem::remove_all(run.data());
        systemLocale(locale);
        play(kGoAway + dump("away"));
        EXPECT_EQ(plain("UserLanguageSet"), "en");
        EXPECT_EQ(plain("Language"), "en");
        EXPECT_EQ(reminder(state("away")), kEnglishReminder);
    }
}

TEST_F(LocalizationScenario, TheLanguageInUseIsStoredAndEachStartFollowsTheDeviceAgain) {
    systemLocale("fr_FR.UTF-8");
    play(kGoAway);
    ASSERT_EQ(plain("UserLanguageSet"), "en");
    play(kGoAway + dump("second"));
    EXPECT_EQ(plain("UserLanguageSet"), "en");
    EXPECT_EQ(reminder(state("second")), kEnglishReminder);

    // A code left by an older install (no table ships for it) is not taken back: the start
    // picks the device's language again and stores it.
    engine::paths::setDataDir(run.data().string());
    engine::Preferences::reload();
    engine::Preferences::setString("UserLanguageSet", "fr");
    engine::Preferences::setString("Language", "fr");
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

// A shipped language table as key -> text (comments and empty lines left out).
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

TEST(LanguageTables, TheGermanTableHasATextForEveryEnglishKey) {
    const auto en = table("en"), de = table("de");
    ASSERT_GT(en.size(), 50u);
    for (const auto& [key, text] : en) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(de.count(key)) << "no German text";
        EXPECT_FALSE(de.at(key).empty());
    }
    for (const auto& [key, text] : de) EXPECT_TRUE(en.count(key)) << key << " is not an English key";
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
                                 Screen{"level1", "GameMainWindow", {"STUFE 1", "WEITER"}},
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

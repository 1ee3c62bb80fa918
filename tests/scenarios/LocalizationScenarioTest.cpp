// Headless scenarios of the game's language: the system language (the locale environment the
// device reads) mapped through the shipped language list, the language kept under
// "UserLanguageSet" across restarts, and a table without a text showing its key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenScenario.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace {

using nlohmann::json;
using testing_support::kThroughTheMenu;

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
    // The shipped list has English only; any other language, or none, takes LanguageDefault.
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
    ASSERT_EQ(notice["windows"], json::array({"GameMainWindow", "DialogWindow"}));
    EXPECT_EQ(notice["labels"].value("DialogWindow/labelMsg", ""), "NoAdsToShow");
    EXPECT_EQ(reminder(state("away")), "LocalNotificationMsg");
}

}  // namespace

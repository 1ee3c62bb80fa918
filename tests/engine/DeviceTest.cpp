// Device services: the system language names, and links that may or may not reach the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/Device.h"

namespace {

using engine::Device;

// Exercises Device through its static functions: naming a language from a locale, reading that
// locale from the environment, screening links and counting vibrations. The fixed language, the
// list of opened links and the vibration count belong to Device and not to an object, so they
// would carry over from one test to the next. The fixture therefore resets Device on both sides of
// each test. Environment variables are set and tidied by the one test that changes them.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::reset(); }
    void TearDown() override { Device::reset(); }
};

TEST_F(DeviceTest, LocalesMapToTheEnglishLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    // Case is ignored in both parts ("EN", "hk"). Among these rows the second part alters the name
    // only for zh, where it may be a script such as Hant as well as a country; with none given the
    // answer is plain "Chinese".
    for (const Case& c : {Case{"en", "US", "English"}, Case{"EN", "", "English"}, Case{"fr", "CA", "French"},
                          Case{"pt", "BR", "Portuguese"}, Case{"nb", "NO", "Norwegian"},
                          Case{"ja", "", "Japanese"}, Case{"ko", "KR", "Korean"},
                          Case{"zh", "CN", "ChineseSimplified"}, Case{"zh", "SG", "ChineseSimplified"},
                          Case{"zh", "TW", "ChineseTraditional"}, Case{"zh", "hk", "ChineseTraditional"},
                          Case{"zh", "Hant", "ChineseTraditional"}, Case{"zh", "", "Chinese"},
                          Case{"C", "", "Unknown"}, Case{"", "", "Unknown"}, Case{"xx", "YY", "Unknown"}}) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        EXPECT_EQ(Device::languageName(c.language, c.country), c.name);
    }
}

TEST_F(DeviceTest, TheDesktopReadsItsLanguageFromTheLocaleEnvironmentInGettextsOrder) {
    struct Case {
        const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null: unset
        const char* all;
        const char* messages;
        const char* lang;
        const char* name;
    };
    // LANGUAGE is asked first, then LC_ALL, LC_MESSAGES and LANG. "fr:de" beats ru_RU and its
    // first entry gives French. An empty or "C" LANGUAGE is passed over, so LANG answers with
    // Portuguese or Arabic, whereas C.UTF-8 in LC_ALL yields Unknown although LANG holds hi_IN.
    for (const Case& c : {Case{nullptr, nullptr, nullptr, "de_DE.UTF-8", "German"},
                          Case{nullptr, nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", "Japanese"},
                          Case{nullptr, "ru_RU.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", "Russian"},
                          Case{"fr:de", "ru_RU.UTF-8", nullptr, "de_DE.UTF-8", "French"},
                          Case{"", nullptr, nullptr, "pt_BR.UTF-8", "Portuguese"},
                          Case{"C", nullptr, nullptr, "ar_EG.UTF-8", "Arabic"},  // C names no language
                          Case{nullptr, "C.UTF-8", nullptr, "hi_IN", "Unknown"},
                          Case{nullptr, nullptr, nullptr, "zh_CN.GB18030", "ChineseSimplified"},
                          Case{nullptr, nullptr, nullptr, "zh_SG", "ChineseSimplified"},
                          Case{"zh_Hans", nullptr, nullptr, nullptr, "ChineseSimplified"},
                          Case{nullptr, nullptr, nullptr, "zh_TW.UTF-8", "ChineseTraditional"},
                          Case{nullptr, nullptr, nullptr, "zh_HK.UTF-8", "ChineseTraditional"},
                          Case{"zh-Hant-TW", nullptr, nullptr, nullptr, "ChineseTraditional"},
                          Case{nullptr, nullptr, nullptr, "sr_RS@latin", "SerboCroatian"},
                          Case{nullptr, nullptr, nullptr, nullptr, "Unknown"}}) {
        // A std::string must not be built from a null pointer, and the dash keeps an unset
        // variable distinct from an empty one in the trace.
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.all ? c.all : "-") + " " +
                     (c.messages ? c.messages : "-") + " " + (c.lang ? c.lang : "-"));
        const std::pair<const char*, const char*> vars[] = {
            {"LANGUAGE", c.language}, {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
        // The test is on the pointer, so "" sets an empty variable and only null unsets it.
        // Unsetting clears what the row before left behind.
        for (const auto& [name, value] : vars) value ? ::setenv(name, value, 1) : ::unsetenv(name);
        EXPECT_EQ(Device::systemLanguage(), c.name);
    }
    // The environment is shared by the whole process, so the last row's state is replaced with a
    // plain C locale, not with the values found at the start.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
    ::setenv("LANG", "C.UTF-8", 1);
}

TEST_F(DeviceTest, AFixedLanguageWinsOverTheSystem) {
    Device::setSystemLanguage("Korean");
    EXPECT_EQ(Device::systemLanguage(), "Korean");
    // nullopt lifts the fixed language. The answer then depends on the environment, so only its
    // not being empty is checked; "Unknown" would pass too.
    Device::setSystemLanguage(std::nullopt);
    EXPECT_FALSE(Device::systemLanguage().empty());
}

TEST_F(DeviceTest, OnlyWebAndMailLinksAreTakenAndNoneOpensUnlessAllowed) {
    for (const char* ok :
         {"https://example.org/term.html", "HTTP://example.org", "mailto:help@example.org"}) {
        SCOPED_TRACE(ok);
        EXPECT_TRUE(Device::openUrl(ok));
    }
    // Near misses count as well: "https:example.org" lacks the two slashes, and the link with a
    // line break is refused despite its valid beginning.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https:example.org",
                                "example.org", "", "https://example.org/\nsecond", "sh -c reboot"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Device::openUrl(refused));
    }
    // Accepted links are recorded in call order and as spelled, with "HTTP" left in capitals; the
    // refused ones leave no entry.
    EXPECT_EQ(Device::openedUrls(),
              (std::vector<std::string>{"https://example.org/term.html", "HTTP://example.org",
                                        "mailto:help@example.org"}));
}

TEST_F(DeviceTest, VibrationsAreCounted) {
    Device::vibrate();
    Device::vibrate();
    EXPECT_EQ(Device::vibrationCount(), 2);
}

}  // namespace

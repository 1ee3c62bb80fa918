// Device services: the system language names, and links that may or may not reach the system.
#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

using engine::Device;

// Checks the static Device services: language names for locales, the fixed language, the link
// filter with its list of accepted links, and the vibration counter. That state belongs to Device
// rather than to a test object, so the fixture resets it before and after each test. Without the
// reset, the exact list and count comparisons would depend on which tests ran earlier.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::reset(); }
    void TearDown() override { Device::reset(); }
};

// Letter case does not matter ("EN", "hk"). For "zh" the second argument selects the variant and
// may also be a script tag such as "Hant"; when it is empty the result is plain "Chinese".
TEST_F(DeviceTest, LocalesMapToTheEnglishLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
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

TEST_F(DeviceTest, AFixedLanguageWinsOverTheSystem) {
    Device::setSystemLanguage("Korean");
    EXPECT_EQ(Device::systemLanguage(), "Korean");
    // Clearing the fixed value brings back the machine's own language, which varies, so only
    // non-emptiness can be checked.
    Device::setSystemLanguage(std::nullopt);
    EXPECT_FALSE(Device::systemLanguage().empty());
}

TEST_F(DeviceTest, OnlyWebAndMailLinksAreTakenAndNoneOpensUnlessAllowed) {
    for (const char* ok :
         {"https://example.org/term.html", "HTTP://example.org", "mailto:help@example.org"}) {
        SCOPED_TRACE(ok);
        EXPECT_TRUE(Device::openUrl(ok));
    }
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https:example.org",
                                "example.org", "", "https://example.org/\nsecond", "sh -c reboot"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Device::openUrl(refused));
    }
    // Refused links leave no entry; accepted ones stay in call order with their spelling
    // unchanged.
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

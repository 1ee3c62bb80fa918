// Localization: choosing the language from the device through the configuration, the texts
// that labels and dialogs get, the plain preference entries, and the language-change message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SceneTestKit.h"
#include "content/GameConfigWrap.h"
#include "content/GameLocalizationWrap.h"
#include "content/LocalizationTable.h"
#include "content/LocalizedLabel.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

namespace {

using game::GameConfigWrap;
using game::GameLocalizationWrap;
using game::LocalizationTable;
using game::LocalizedLabel;

// The doubled backslash puts a backslash and an n into the table as two characters, which become a
// line break when the text is read; a real newline ends an entry. The text of Empty is two spaces,
// which counts as empty.
const std::string kEnglish = "Title=Knives\nTwoLines=Sharp\\nblades\nEmpty=  \nHello=Hello\n";
const std::string kFrench = "Title=Couteaux\nHello=Bonjour\n";

// Gives each test its own data directory, a reset device, no language tables, the embedded
// configuration and a list of the warnings logged while it runs.
class LocalizationTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The test name and process id keep tests that run side by side from sharing a preference
        // file, as in zw-lang-MalformedEntriesAreSkipped-4321.
        dir = std::filesystem::temp_directory_path() /
              ("zw-lang-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        // A process id can come round again, so a directory left by a run that was cut short is
        // emptied before use.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Has to come before the preferences reload, so that they are read from the new, empty
        // directory and not from an earlier test's.
        engine::paths::setDataDir(dir.string());
        engine::Preferences::reload();
        engine::Device::reset();
        // Tests change languageOverride, inEditor, the tables and the window root without putting
        // them back, so a clean start depends on these two resets.
        GameLocalizationWrap::ResetForTests();
        LocalizationTable::ResetForTests();
        // Replaces the whole dictionary, which undoes the "Language" and "LanguageDefault" entries
        // an earlier test wrote into it.
        GameConfigWrap::LoadConfig();
        // While this sink is installed, log lines go to it instead of the previous one, which is
        // kept for TearDown. The message is a view, so it is copied into the list.
        oldSink =
            engine::log::setSink([this](engine::log::Level level, std::string_view, std::string_view m) {
                if (level >= engine::log::Level::Warning) warnings.emplace_back(m);
            });
    }
    void TearDown() override {
        // Comes first because the sink writes into this fixture's warnings list and must not
        // outlive it.
        engine::log::setSink(oldSink);
        engine::Device::reset();
        engine::Preferences::reload();
        SceneTest::TearDown();
        // The directory goes last, so whatever the steps above still read or write there finds it
        // in place.
        std::filesystem::remove_all(dir);
    }

    // Loads the tables but selects neither; a test that reads texts calls SelectLanguage
    // afterwards.
    static void loadBoth() {
        GameLocalizationWrap::LoadLanguage("en", kEnglish);
        GameLocalizationWrap::LoadLanguage("fr", kFrench);
    }
    // The device keeps this language after the call, until the next one is set or TearDown resets
    // it.
    static std::string systemDefault(const std::string& system) {
        engine::Device::setSystemLanguage(system);
        return GameLocalizationWrap::GetSystemDefaultLanguage();
    }
    // The Text is added before the LocalizedLabel because the latter writes its text as soon as it
    // is added. The placeholder shows whether that happened: a label that was never written would
    // still read "placeholder".
    static LocalizedLabel* label(const std::string& key, engine::Node* parent = nullptr,
                                 const std::string& shown = "placeholder") {
        engine::Node* n = engine::Node::create("Label", parent);
        n->addComponent<engine::ui::Text>(shown);
        return n->addComponent<LocalizedLabel>(key);
    }
    // Works for nodes that carry a Text, as label() builds them.
    static std::string text(const LocalizedLabel* l) {
        return l->node()->getComponent<engine::ui::Text>()->text();
    }
    // Saves first so the file holds the entries set so far. If the file is missing this returns an
    // empty string, which the callers' JSON parse rejects by throwing.
    std::string storeFile() const {
        engine::Preferences::save();
        std::ifstream in(dir / "prefs.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path dir;
    engine::log::Sink oldSink;
    // Grows over the whole test, so back() is the latest message and a check for "not empty"
    // accepts a warning from any earlier step.
    std::vector<std::string> warnings;
};

// ---- choosing the language ------------------------------------------------------------------

TEST_F(LocalizationTest, TheShippedConfigurationGivesEnglishForEveryDevice) {
    // With one table loaded, the configured entries for French and ChineseSimplified lead to codes
    // without a table, so the answer falls back to LanguageDefault.
    GameLocalizationWrap::LoadLanguageAssets({"en"});
    for (const char* system : {"English", "French", "ChineseSimplified", "Unknown"}) {
        SCOPED_TRACE(system);
        EXPECT_EQ(systemDefault(system), "en");
    }
}

TEST_F(LocalizationTest, WithEveryShippedTableEachSystemLanguageFindsItsOwn) {
    GameLocalizationWrap::LoadLanguageAssets({"en", "de", "fr", "es", "pt-BR", "it", "pl", "ru", "tr", "id", "vi",
                                              "ja", "ko", "zh-CN", "zh-TW", "ar", "hi"});
    // Stops here because a table that failed to load would make its language fall back to "en"
    // below and hide the cause. front() is evaluated only when the check fails.
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    struct Case {
        const char* system;
        const char* code;
    };
    // Chinese without a script shares zh-CN with ChineseSimplified. Swedish and Unknown have no
    // entry in the configuration and get the default.
    for (const Case& c : {Case{"English", "en"}, Case{"German", "de"}, Case{"French", "fr"}, Case{"Spanish", "es"},
                          Case{"Portuguese", "pt-BR"}, Case{"Italian", "it"}, Case{"Polish", "pl"},
                          Case{"Russian", "ru"}, Case{"Turkish", "tr"}, Case{"Indonesian", "id"},
                          Case{"Vietnamese", "vi"}, Case{"Japanese", "ja"}, Case{"Korean", "ko"},
                          Case{"ChineseSimplified", "zh-CN"}, Case{"ChineseTraditional", "zh-TW"},
                          Case{"Chinese", "zh-CN"}, Case{"Arabic", "ar"}, Case{"Hindi", "hi"},
                          Case{"Swedish", "en"}, Case{"Unknown", "en"}}) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(systemDefault(c.system), c.code);
    }
}

TEST_F(LocalizationTest, OfABrowsersLanguagesTheFirstWithATableWins) {
    loadBoth();
    GameConfigWrap::configDic["Language"] = "English:en;French:fr;Japanese:ja";
    struct Case {
        std::vector<std::string> systems;
        const char* code;
    };
    // "ja" is listed but has no table here: it is passed over like a language the game lacks.
    for (const Case& c :
         {Case{{"Swedish", "French", "English"}, "fr"}, Case{{"English", "French"}, "en"},
          Case{{"Japanese", "Swedish", "French"}, "fr"}, Case{{"Swedish", "Unknown"}, "en"}}) {
        SCOPED_TRACE(c.systems.front());
        // The device's order decides, not the configuration's: in the first case Swedish has no
        // entry and French comes before English, so "fr" wins although "English:en" is listed
        // first.
        engine::Device::setSystemLanguages(c.systems);
        EXPECT_EQ(GameLocalizationWrap::GetSystemDefaultLanguage(), c.code);
    }
}

// Compose puts the value where the text has {0}, and the separator is then left out. Without the
// mark it appends the separator, one space by default, and the value: "LEVEL" and "3" give "LEVEL
// 3". A missing key stands in for its own text.
TEST_F(LocalizationTest, ANumberGoesWhereTheTextPutsItOrAfterIt) {
    GameLocalizationWrap::LoadLanguage("en", "LevelCaps=LEVEL\nMyWallet=My Wallet\n");
    GameLocalizationWrap::LoadLanguage("zh-CN", "LevelCaps=\u7b2c {0} \u5173\nMyWallet=\u6211\u7684\u94b1\u5305\n");
    GameLocalizationWrap::SelectLanguage("en");
    EXPECT_EQ(GameLocalizationWrap::Compose("LevelCaps", "3"), "LEVEL 3");
    EXPECT_EQ(GameLocalizationWrap::Compose("MyWallet", "$1.00", ": "), "My Wallet: $1.00");
    EXPECT_EQ(GameLocalizationWrap::Compose("Missing", "3"), "Missing 3");
    GameLocalizationWrap::SelectLanguage("zh-CN");
    EXPECT_EQ(GameLocalizationWrap::Compose("LevelCaps", "3"), "\u7b2c 3 \u5173");
    EXPECT_EQ(GameLocalizationWrap::Compose("MyWallet", "$1.00", ": "), "\u6211\u7684\u94b1\u5305: $1.00");
}

TEST_F(LocalizationTest, ALanguageForOneRunIsShownWhileTheStoreKeepsTheDevicesLanguage) {
    loadBoth();
    GameConfigWrap::configDic["Language"] = "English:en;French:fr";
    engine::Device::setSystemLanguage("English");
    GameLocalizationWrap::languageOverride = "fr";
    // The override changes what is shown, while the language passed in, "en" from the device, is
    // what both stored entries get.
    GameLocalizationWrap::SelectLanguage(GameLocalizationWrap::GetLanguage());
    EXPECT_EQ(LocalizationTable::CurrentLanguage(), "fr");
    EXPECT_EQ(GameLocalizationWrap::Get("Hello"), "Bonjour");
    // Text measuring follows the language shown, not the one stored.
    EXPECT_EQ(engine::TextMetrics::language(), "fr");
    const nlohmann::json file = nlohmann::json::parse(storeFile());
    // value() answers "" for an absent entry, so a missing one fails the comparison instead of
    // throwing.
    EXPECT_EQ(file.value("UserLanguageSet", ""), "en") << file;
    EXPECT_EQ(file.value("Language", ""), "en") << file;

    // A code without a table is named in the log and the device's language shows.
    GameLocalizationWrap::languageOverride = "xx";
    GameLocalizationWrap::SelectLanguage("en");
    EXPECT_EQ(LocalizationTable::CurrentLanguage(), "en");
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("xx"), std::string::npos);
}

TEST_F(LocalizationTest, TheFirstMatchingEntryWithALoadedTableWins) {
    loadBoth();
    // French matches three entries in turn: "de" has no table, "fr" has one and ends the search,
    // and the later "en" is not reached.
    GameConfigWrap::configDic["Language"] = "English:en;French:de;French:fr;Chinese:zh;French:en";
    // The default is handed back even though no table is loaded for it, which lets the cases below
    // tell a fallback from a match.
    GameConfigWrap::configDic["LanguageDefault"] = "xx";
    struct Case {
        const char* system;
        const char* code;
    };
    for (const Case& c : {Case{"English", "en"}, Case{"French", "fr"},  // "de" has no table: skipped
                          Case{"Chinese", "xx"},                        // no table: the default
                          Case{"french", "xx"},                         // names are case-sensitive
                          Case{"ChineseSimplified", "xx"}}) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(systemDefault(c.system), c.code);
    }
}

TEST_F(LocalizationTest, MalformedEntriesAreSkipped) {
    loadBoth();
    // Holds an entry without a colon, an empty one between the semicolons and an empty one at the
    // end. None of them may stop the search from reaching French:fr.
    GameConfigWrap::configDic["Language"] = "English;;French:fr;";
    EXPECT_EQ(systemDefault("French"), "fr");
    EXPECT_EQ(systemDefault("English"), "en");  // "English" without a code names nothing
    EXPECT_FALSE(warnings.empty());
}

TEST_F(LocalizationTest, TheLanguageFollowsTheDeviceAndIsStoredInPlainText) {
    loadBoth();
    GameConfigWrap::configDic["Language"] = "English:en;French:fr";
    // Plants an earlier choice that disagrees with the device, to show that GetLanguage goes by
    // the device.
    engine::Preferences::setString(GameLocalizationWrap::UserLanguageSetKey, "en");
    engine::Device::setSystemLanguage("French");
    EXPECT_EQ(GameLocalizationWrap::GetLanguage(), "fr") << "an earlier choice is not kept";
    GameLocalizationWrap::SelectLanguage(GameLocalizationWrap::GetLanguage());
    EXPECT_EQ(LocalizationTable::CurrentLanguage(), "fr");
    EXPECT_EQ(GameLocalizationWrap::Get("Hello"), "Bonjour");
    // The two language entries are the store's only plain ones.
    const nlohmann::json file = nlohmann::json::parse(storeFile());
    EXPECT_EQ(file.value("UserLanguageSet", ""), "fr") << file;
    EXPECT_EQ(file.value("Language", ""), "fr") << file;
}

TEST_F(LocalizationTest, TheEditorSelectsWithoutStoringTheChoice) {
    loadBoth();
    GameLocalizationWrap::inEditor = true;
    GameLocalizationWrap::SelectLanguage("fr");
    EXPECT_EQ(GameLocalizationWrap::Get("Title"), "Couteaux");
    // In the editor just the UserLanguageSet entry is held back; the table still writes its own
    // Language entry.
    EXPECT_FALSE(engine::Preferences::hasKey(GameLocalizationWrap::UserLanguageSetKey));
    EXPECT_EQ(engine::Preferences::getString(LocalizationTable::LanguagePrefKey), "fr");
}

TEST_F(LocalizationTest, ALanguageWithoutATableKeepsTheCurrentOne) {
    loadBoth();
    GameLocalizationWrap::SelectLanguage("en");
    // No table for "de": the call logs a warning and leaves both the current language and the
    // stored choice at "en".
    GameLocalizationWrap::SelectLanguage("de");
    EXPECT_EQ(LocalizationTable::CurrentLanguage(), "en");
    EXPECT_EQ(GameLocalizationWrap::Get("Title"), "Knives");
    EXPECT_EQ(engine::Preferences::getString(GameLocalizationWrap::UserLanguageSetKey), "en");
    EXPECT_FALSE(warnings.empty());
}

TEST_F(LocalizationTest, LoadingReplacesAndANullTextChangesNothing) {
    // French texts go in under "en" first, so "Knives" below proves that the second load took
    // their place.
    GameLocalizationWrap::LoadLanguage("en", kFrench);
    GameLocalizationWrap::LoadLanguage("en", kEnglish);
    // A null text does not create an empty table either: "fr" stays unknown.
    GameLocalizationWrap::LoadLanguage("fr", nullptr);
    EXPECT_TRUE(GameLocalizationWrap::HasLanguage("en"));
    EXPECT_FALSE(GameLocalizationWrap::HasLanguage("fr"));
    GameLocalizationWrap::SelectLanguage("en");
    EXPECT_EQ(GameLocalizationWrap::Get("Title"), "Knives");
}

// ---- texts ----------------------------------------------------------------------------------

TEST_F(LocalizationTest, GetAnswersTheTextOrTheKeyItself) {
    EXPECT_EQ(GameLocalizationWrap::Get("Title"), "Title") << "before any table";
    loadBoth();
    GameLocalizationWrap::SelectLanguage("en");
    EXPECT_EQ(GameLocalizationWrap::Get("Title"), "Knives");
    EXPECT_EQ(GameLocalizationWrap::Get("Missing"), "Missing");
    // Exists and Get differ for a blank text: the entry is there, but Get treats it as missing and
    // answers the key.
    EXPECT_TRUE(LocalizationTable::Exists("Empty"));
    EXPECT_EQ(GameLocalizationWrap::Get("Empty"), "Empty") << "an empty text shows its key";
    EXPECT_EQ(GameLocalizationWrap::Get("TwoLines"), "Sharp\nblades");
}

TEST_F(LocalizationTest, TheShippedEnglishTableHasTheTextsTheCodeAsksFor) {
    GameLocalizationWrap::LoadLanguageAssets({GameConfigWrap::Get("LanguageDefault")});
    GameLocalizationWrap::SelectLanguage("en");
    for (const char* key : {"NoAdsToShow", "LocalNotificationMsg", "OK", "Cancel", "Notice"}) {
        SCOPED_TRACE(key);
        // Uses GetText because Get answers the key for a missing or blank text and so would not be
        // empty here.
        EXPECT_FALSE(LocalizationTable::GetText(key).empty());
    }
    // The notification request carries its message between quotes, unescaped.
    const std::string reminder = GameLocalizationWrap::Get("LocalNotificationMsg");
    EXPECT_EQ(reminder.find_first_of("\"\\\n"), std::string::npos);
}

TEST_F(LocalizationTest, LabelsShowTheirTextAndBreakLines) {
    loadBoth();
    GameLocalizationWrap::SelectLanguage("en");
    EXPECT_EQ(text(label("Title")), "Knives");
    EXPECT_EQ(text(label("TwoLines")), "Sharp\nblades");
    EXPECT_EQ(text(label("Missing")), "Missing");
    EXPECT_EQ(text(label("")), "") << "an empty key leaves the label empty";

    LocalizedLabel* l = label("Title");
    // SetText bypasses the table and shows the given string, turning each backslash-n pair into a
    // line break, the last one included.
    l->SetText("one\\ntwo\\n");
    EXPECT_EQ(text(l), "one\ntwo\n");
    l->key = "Hello";
    // Looks the text up again after the key has changed.
    l->SetLocalizedStringToLabel();
    EXPECT_EQ(text(l), "Hello");
}

// The label writes its text when it is added and finds no Text beside it; it has to warn and carry
// on.
TEST_F(LocalizationTest, ALabelWithoutATextLabelIsLoggedNotFatal) {
    engine::Node* n = engine::Node::create("Bare");
    n->addComponent<LocalizedLabel>("Title");
    EXPECT_FALSE(warnings.empty());
}

// ---- language change ------------------------------------------------------------------------

TEST_F(LocalizationTest, AChangeOfLanguageRefreshesEveryLabelUnderTheWindowRoot) {
    // Two labels sit at different depths under the window root and a third outside it, which shows
    // how far the message travels. The subscriber counts messages apart from the labels.
    loadBoth();
    GameLocalizationWrap::SelectLanguage("en");
    engine::Node* windows = engine::Node::create("UIRoot");
    engine::Node* panel = engine::Node::create("Panel", windows);
    LocalizedLabel* inWindow = label("Title", panel);
    LocalizedLabel* deeper = label("Hello", engine::Node::create("Inner", panel));
    LocalizedLabel* outside = label("Title");
    LocalizationTable::SetWindowRoot(windows);
    int told = 0;
    const int id = LocalizationTable::Subscribe([&] { ++told; });

    GameLocalizationWrap::SelectLanguage("fr");
    EXPECT_EQ(text(inWindow), "Couteaux");
    EXPECT_EQ(text(deeper), "Bonjour");
    EXPECT_EQ(text(outside), "Knives") << "only the window root's subtree is told";
    EXPECT_EQ(told, 1) << "one message per change";

    // Goes straight to the table, without SelectLanguage, and still tells labels and subscribers
    // when the language differs.
    LocalizationTable::SetCurrentLanguage("fr");
    EXPECT_EQ(told, 1) << "the current language again is no change";
    LocalizationTable::SetCurrentLanguage("en");
    EXPECT_EQ(text(inWindow), "Knives");
    EXPECT_EQ(told, 2);

    // The callback refers to the local counter, so it has to be removed before the test returns.
    // The count staying at 2 below shows that it is gone.
    LocalizationTable::Unsubscribe(id);
    // The window root is not unset by hand: once the node is destroyed and a frame has run, the
    // table must stop using it. The current language is "en" again here, so selecting "fr" is a
    // real change.
    windows->destroy();
    frame();
    // Without a window root every root of the scene hears of the change.
    GameLocalizationWrap::SelectLanguage("fr");
    EXPECT_EQ(text(outside), "Couteaux");
    EXPECT_EQ(told, 2);
}

TEST_F(LocalizationTest, TheWindowManagersNodeIsTheWindowRootByDefault) {
    loadBoth();
    GameLocalizationWrap::SelectLanguage("en");
    engine::Node* canvas = engine::Node::create("Canvas");
    // No SetWindowRoot call is made here. The UIRoot component marks the node, whose name is
    // Canvas, so the root is not found by name.
    canvas->addComponent<game::UIRoot>();
    LocalizedLabel* inWindow = label("Title", engine::Node::create("Window", canvas));
    LocalizedLabel* outside = label("Title");
    GameLocalizationWrap::SelectLanguage("fr");
    EXPECT_EQ(text(inWindow), "Couteaux");
    // Had the message gone to every scene root, this label would read "Couteaux" as well.
    EXPECT_EQ(text(outside), "Knives");
}

}  // namespace

// The window class registry by name: how screens open screens that may not be in the build, and
// the start-up registration those lookups rely on.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "WindowTestKit.h"

using namespace zwtest;
using game::UIWindow;

TEST_F(WindowTest, ShowClassOpensTheNamedWindowThroughItsOwnShow) {
    const UIWindow::ClassEntry* byName = UIWindow::FindClass("TestMainA");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, UIWindow::FindClass(typeid(TestMainA)));
    EXPECT_EQ(byName->name, "TestMainA");

    EXPECT_TRUE(UIWindow::ShowClass("TestMainA"));
    frames(1);
    EXPECT_EQ(history(), std::vector<std::string>({"TestMainA"}));
    EXPECT_TRUE(TestMainA::Instance) << "the class's own Show ran, so its Instance is set";
    EXPECT_EQ(windowJournal(), std::vector<std::string>({"TestMainA.OnShow"}));
}

TEST_F(WindowTest, AClassThatIsNotRegisteredIsNotFoundAndOpensNothing) {
    TestMainA::Show();
    frames(1);
    // Near misses of a registered name too: the lookup is exact.
    for (const char* name : {"NoSuchWindow", "", "testmaina", "TestMainA ", "UI/TestMainA"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UIWindow::FindClass(name), nullptr);
        EXPECT_FALSE(UIWindow::ShowClass(name));
    }
    frames(1);
    EXPECT_EQ(history(), std::vector<std::string>({"TestMainA"}));
    EXPECT_EQ(windowJournal(), std::vector<std::string>({"TestMainA.OnShow"}));
}

// The screens decide which buttons to show by asking the registry when they open, so every
// window class of the build must be in it before the first one opens, not on its first Show.
// The sample screens are not the game's: they live in a library of their own (tests/samples).
TEST_F(WindowTest, EveryScreenOfTheBuildIsRegisteredBeforeAnyOpens) {
    for (const char* name : {"MainMenuWindow", "GameMainWindow", "GameFailWindow", "DialogWindow", "LoadingWindow",
                             "FadeOutWindow", "NewWindow", "ReplayButtonWindow", "ChooseSetsWindow",
                             "LuckyWheelWindow", "SettingsWindow", "GameRateWindow"}) {
        SCOPED_TRACE(name);
        const UIWindow::ClassEntry* entry = UIWindow::FindClass(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->show);
        EXPECT_TRUE(entry->close);
        EXPECT_TRUE(engine::ComponentFactory::has(name)) << "templates can create it";
    }
    for (const char* name : {"SampleMainWindow", "SampleChildWindow"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UIWindow::FindClass(name), nullptr) << "the game's registration knows no sample screen";
        EXPECT_FALSE(engine::ComponentFactory::has(name));
    }
}

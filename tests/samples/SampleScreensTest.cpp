// The sample screen set registers its own window classes, apart from the game's.
#include <gtest/gtest.h>

#include "SampleScreens.h"
#include "engine/ComponentFactory.h"
#include "engine/Template.h"
#include "root/GameRegistry.h"
#include "ui/UIWindow.h"

TEST(SampleScreens, RegisterEntersEverySampleClassNextToTheGamesOwn) {
    game::GameRegistry::RegisterAll();
    EXPECT_EQ(game::UIWindow::FindClass("SampleMainWindow"), nullptr);
    game::SampleScreens::Register();
    game::SampleScreens::Register();  // twice is harmless
    for (const char* name : {"SampleMainWindow", "SampleSecondWindow", "SampleChildWindow", "SampleInnerWindow",
                             "SampleStaticWindow", "SampleLazyListWindow", "SamplePoolListWindow"}) {
        SCOPED_TRACE(name);
        const game::UIWindow::ClassEntry* entry = game::UIWindow::FindClass(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, name);
        EXPECT_TRUE(entry->show);
        EXPECT_TRUE(entry->close);
        EXPECT_TRUE(engine::ComponentFactory::has(name)) << "templates can create it";
    }
    // The base of the two list windows is no window of its own.
    EXPECT_EQ(game::UIWindow::FindClass("SampleListWindow"), nullptr);
    EXPECT_NE(game::UIWindow::FindClass("MainMenuWindow"), nullptr) << "the game's classes stay";
}

// The game's self-check reads the game's own templates; the samples' are checked here, against
// the classes only this library registers.
TEST(SampleScreens, EverySampleTemplateNamesOnlyFieldsItsComponentsHave) {
    game::GameRegistry::RegisterAll();
    game::SampleScreens::Register();
    for (const char* name : {"SampleMainWindow", "SampleSecondWindow", "SampleChildWindow", "SampleInnerWindow",
                             "SampleStaticWindow", "SampleLazyListWindow", "SamplePoolListWindow"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::Templates::check(std::string("UI/") + name), std::vector<std::string>{});
    }
}

// The window manager: history, children closed with their main window, static windows, the
// back-key stack, close callbacks and the close animation's timing.
#include <nlohmann/json.hpp>

#include "WindowTestKit.h"

using namespace zwtest;
using game::BackKeyManager;
using Strings = std::vector<std::string>;

TEST_F(WindowTest, MainWindowsReplaceEachOtherAndCutTheHistoryBack) {
    TestMainA::Show();
    TestChild::Show();
    TestChild2::Show();  // a child opened from a child still belongs to the main window
    EXPECT_EQ(BackKeyManager::depth(), 3u);

    TestMainB::Show();
    EXPECT_EQ(history(), (Strings{"TestMainA", "TestMainB"}));
    EXPECT_EQ(open(), (Strings{"TestMainB"}));
    EXPECT_FALSE(TestMainA::Instance);
    EXPECT_FALSE(TestChild::Instance);
    EXPECT_FALSE(TestChild2::Instance);
    EXPECT_EQ(BackKeyManager::depth(), 1u);
    // Children close first, each before its main window.
    EXPECT_EQ(windowJournal(),
              (Strings{"TestMainA.OnShow", "TestChild.OnShow", "TestChild2.OnShow", "TestChild.OnClose",
                       "TestChild2.OnClose", "TestMainA.OnClose", "TestMainB.OnShow"}));

    // Showing the first class again finds it in the history and drops what came after.
    TestMainA* again = TestMainA::Show();
    EXPECT_EQ(history(), (Strings{"TestMainA"}));
    EXPECT_EQ(ui().windows[0].window.get(), again);
    EXPECT_EQ(BackKeyManager::depth(), 1u);
}

TEST_F(WindowTest, BackNavigationShowsANewWindowOfThePreviousClass) {
    engine::Handle<game::UIWindow> first(TestMainA::Show());
    frame();
    TestMainB::Show();
    frame();
    EXPECT_FALSE(first);  // its history entry keeps only the class
    EXPECT_FALSE(ui().windows[0].window);
    TestMainB::Instance->BackOrClose();
    EXPECT_EQ(history(), (Strings{"TestMainA"}));
    ASSERT_TRUE(TestMainA::Instance);
    EXPECT_TRUE(ui().windows[0].window);
    EXPECT_EQ(open(), (Strings{"TestMainA"}));

    // With one entry there is nowhere to go back to.
    TestMainA::Instance->BackOrClose();
    EXPECT_EQ(open(), (Strings{"TestMainA"}));
    EXPECT_EQ(BackKeyManager::depth(), 1u);
}

TEST_F(WindowTest, ChildClosedOnItsOwnIsSkippedWhenTheMainWindowCloses) {
    TestMainA::Show();
    TestChild::Show();
    TestChild2::Show();
    TestChild::Instance->BackOrClose();  // a child closes itself
    EXPECT_EQ(open(), (Strings{"TestMainA", "TestChild2"}));
    EXPECT_EQ(ui().getCurrentMainWindow()->childList.size(), 2u);
    EXPECT_EQ(BackKeyManager::depth(), 2u);
    TestMainB::Show();
    EXPECT_EQ(open(), (Strings{"TestMainB"}));
    EXPECT_EQ(BackKeyManager::depth(), 1u);
}

TEST_F(WindowTest, ChildWithoutMainWindowAndStaticWindows) {
    TestChild::Show();  // nothing in the history: it belongs to no main window
    EXPECT_EQ(BackKeyManager::depth(), 1u);
    TestStatic::Show();
    EXPECT_EQ(BackKeyManager::depth(), 1u);
    EXPECT_TRUE(TestStatic::Instance->isStatic);

    TestMainA::Show();
    TestMainB::Show();
    EXPECT_TRUE(TestStatic::Instance);  // replacing main windows leaves it open
    EXPECT_TRUE(TestChild::Instance);
    const size_t depth = BackKeyManager::depth();
    TestStatic::Close();
    EXPECT_FALSE(TestStatic::Instance);
    EXPECT_EQ(BackKeyManager::depth(), depth);
    TestStatic::Close();  // nothing open: only clears Instance
    EXPECT_EQ(BackKeyManager::depth(), depth);
}

TEST_F(WindowTest, CloseCallbacksRunOnceBeforeOnClose) {
    TestMainA::Show();
    TestChild* child = TestChild::Show();
    game::Callback cb = [] { windowJournal().push_back("cb"); };
    child->AddOnCloseFunc(cb);
    child->AddOnCloseFunc(cb);  // the same callback twice runs twice
    windowJournal().clear();
    TestChild::Close();
    EXPECT_EQ(windowJournal(), (Strings{"cb", "cb", "TestChild.OnClose"}));
    EXPECT_EQ(open(), (Strings{"TestMainA"}));
}

TEST_F(WindowTest, CloseAnimStartsAtOnceAndClosesAfterItsTime) {
    TestMainA::Show();
    TestChild* child = TestChild::Show();
    frames(2);
    engine::Node* panel = child->node()->find("Panel");
    ASSERT_NE(panel, nullptr);
    int after = 0;
    child->CloseAnim([&after] { ++after; }, 0.2f);
    seconds(0.12f);
    // The close scale ran at once and is done, yet the window waits for CloseAnim's own time.
    EXPECT_NEAR(panel->localScale().x, 0.5f, 1e-3);
    EXPECT_TRUE(TestChild::Instance);
    seconds(0.1f);
    EXPECT_FALSE(TestChild::Instance);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(open(), (Strings{"TestMainA"}));
}

TEST_F(WindowTest, EnterAnimRunsItsCallbackAfterTheTime) {
    TestMainA* w = TestMainA::Show();
    int calls = 0;
    w->EnterAnim([&calls] { ++calls; }, 0.5f);
    w->EnterAnim(nullptr, 0.1f);  // allowed, does nothing
    seconds(0.3f);
    EXPECT_EQ(calls, 0);
    seconds(0.4f);
    EXPECT_EQ(calls, 1);
    seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowTest, MissingTemplateShowsNothing) {
    engine::Handle<TestMainA> inst;
    EXPECT_EQ(ui().showWindow<TestMainA>("NoSuchWindow", inst), nullptr);
    EXPECT_TRUE(ui().windows.empty());
    EXPECT_EQ(BackKeyManager::depth(), 0u);
}

TEST_F(WindowTest, DumpSectionsListWindowsHistoryAndBackStack) {
    TestMainA::Show();
    TestMainB::Show();
    TestChild::Show();
    TestStatic::Show();
    nlohmann::json dump = nlohmann::json::object();
    engine::automation::fillDump(dump);
    EXPECT_EQ(dump["windows"], nlohmann::json({"TestMainB", "TestChild", "TestStatic"}));
    EXPECT_EQ(dump["history"], nlohmann::json({"TestMainA", "TestMainB"}));
    EXPECT_EQ(dump["backStack"], 2);
    EXPECT_TRUE(dump["labels"].is_object());
    EXPECT_FALSE(engine::automation::resolveClick("GameFailWindow", "callOk").error.empty());
}

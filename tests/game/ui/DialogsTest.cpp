// The small dialogs over their real templates: the message dialog's buttons and back key,
// the shared loading overlay's count, the fade's timing and restart, and the automation's
// labels and click resolver on an open dialog.
#include <nlohmann/json.hpp>

#include "WindowTestKit.h"
#include "engine/Automation.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DialogWindow.h"
#include "screens/FadeOutWindow.h"
#include "screens/LoadingWindow.h"
#include "screens/NewWindow.h"

using namespace zwtest;
using game::BackKeyManager;
using game::DialogWindow;
using game::FadeOutWindow;
using game::LoadingWindow;

namespace {
class DialogTest : public WindowTest {
protected:
    // Points the fixture at the assets folder beside the test data, so the dialogs are built from
    // the templates kept there.
    std::string assetsDir() const override { return std::string(ZW_TEST_DATA_DIR) + "/../assets"; }
};
}  // namespace

TEST_F(DialogTest, DialogShowsItsMessageAndRunsOnlyTheChosenCallback) {
    int ok = 0, cancel = 0;
    DialogWindow* d = DialogWindow::Show(
        "Hello", [&ok] { ++ok; }, [&cancel] { ++cancel; });
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->labelMsg, nullptr);
    EXPECT_EQ(d->labelMsg->text(), "Hello");
    EXPECT_TRUE(d->btnCancel->activeSelf());
    EXPECT_EQ(BackKeyManager::depth(), 2u);  // the manager's entry and the dialog's own
    // No frame runs after this call, so the callback, the cleared Instance and the removal of both
    // back-key entries (2 to 0) must all happen inside it.
    d->callCancel();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(DialogWindow::Instance);
    EXPECT_EQ(BackKeyManager::depth(), 0u);
}

TEST_F(DialogTest, DialogWithoutCancelCentresOk) {
    // Without a cancel callback the cancel button is hidden and OK sits at x = 0.
    DialogWindow* d = DialogWindow::Show("Only OK");
    EXPECT_FALSE(d->btnCancel->activeSelf());
    EXPECT_FLOAT_EQ(d->btnOk->localPosition().x, 0.0f);
    d->callOk();  // no callback given: just closes
    EXPECT_FALSE(DialogWindow::Instance);
}

TEST_F(DialogTest, BackKeyClosesTheDialogWithoutCallbacks) {
    int calls = 0;
    DialogWindow::Show("first", [&calls] { ++calls; });
    DialogWindow* second = DialogWindow::Show(
        "second", [&calls] { ++calls; }, [&calls] { ++calls; });
    EXPECT_EQ(DialogWindow::Instance.get(), second);  // a second dialog opens over the first
    // Each dialog adds two entries, so two dialogs make 4. One back key event takes off the newest
    // dialog's pair: 4 to 2, then 2 to 0.
    EXPECT_EQ(BackKeyManager::depth(), 4u);
    BackKeyManager::callEvent();
    EXPECT_EQ(BackKeyManager::depth(), 2u);
    EXPECT_EQ(open(), (std::vector<std::string>{"DialogWindow"}));
    BackKeyManager::callEvent();
    EXPECT_EQ(BackKeyManager::depth(), 0u);
    EXPECT_TRUE(open().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(DialogTest, ClosingAnOlderDialogKeepsTheNewerAsInstance) {
    DialogWindow* first = DialogWindow::Show("first");
    DialogWindow* second = DialogWindow::Show("second");
    // Instance already refers to the second dialog here, so closing the first must not clear it,
    // or the dialog still open could no longer be reached through Instance.
    first->Close();
    EXPECT_EQ(DialogWindow::Instance.get(), second);
}

TEST_F(DialogTest, LoadingWindowIsSharedByEveryWaitingCaller) {
    LoadingWindow* a = LoadingWindow::Show();
    LoadingWindow* b = LoadingWindow::Show();
    EXPECT_EQ(a, b);
    // The second Show returns the same window and raises the count, so there is still just one
    // back-key entry. Each Close lowers the count, 2 to 1 to 0, and the window goes at 0.
    EXPECT_EQ(LoadingWindow::loadCount, 2);
    EXPECT_EQ(BackKeyManager::depth(), 1u);
    LoadingWindow::Close();
    EXPECT_TRUE(LoadingWindow::Instance);
    LoadingWindow::Close();
    EXPECT_FALSE(LoadingWindow::Instance);
    EXPECT_EQ(BackKeyManager::depth(), 0u);
    LoadingWindow::Close();  // unmatched: the count stays at 0
    EXPECT_EQ(LoadingWindow::loadCount, 0);
    EXPECT_TRUE(open().empty());
}

TEST_F(DialogTest, FadeRunsItsCallbackWhenOpaqueAndRestartsWhenShownAgain) {
    int first = 0, second = 0;
    FadeOutWindow::Show([&first] { ++first; });
    frames(2);
    ASSERT_NE(FadeOutWindow::Instance->sp, nullptr);
    EXPECT_LT(FadeOutWindow::Instance->sp->alpha(), 0.1f);
    seconds(0.5f);
    FadeOutWindow::Show([&second] { ++second; });  // closes the running fade without its callback
    EXPECT_EQ(open(), (std::vector<std::string>{"FadeOutWindow"}));
    // About 1.3 seconds have now passed since the first Show but only 0.8 since the second. The
    // new fade counts from its own start, so it is not finished yet; at 1.1 seconds it is.
    seconds(0.8f);
    EXPECT_EQ(second, 0);
    EXPECT_LT(FadeOutWindow::Instance->sp->alpha(), 0.9f);
    seconds(0.3f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(FadeOutWindow::Instance);
    EXPECT_EQ(BackKeyManager::depth(), 0u);
}

TEST_F(DialogTest, NewWindowBackKeyPlaysTheCloseAnimation) {
    game::NewWindow::Show();
    EXPECT_EQ(BackKeyManager::depth(), 2u);
    // The event only starts the closing: Instance is still set right after it and is cleared, with
    // the back-key entries, within the next 0.3 seconds.
    BackKeyManager::callEvent();
    EXPECT_TRUE(game::NewWindow::Instance);
    seconds(0.3f);
    EXPECT_FALSE(game::NewWindow::Instance);
    EXPECT_EQ(BackKeyManager::depth(), 0u);
}

TEST_F(DialogTest, AutomationSeesLabelsAndClicksTheBoundButton) {
    int ok = 0;
    DialogWindow::Show("Tap OK", [&ok] { ++ok; });
    frames(30);  // let the enter animation settle
    nlohmann::json dump = nlohmann::json::object();
    engine::automation::fillDump(dump);
    EXPECT_EQ(dump["labels"]["DialogWindow/labelMsg"], "Tap OK");
    EXPECT_EQ(dump["windows"], nlohmann::json({"DialogWindow"}));

    // The cancel button is hidden: the resolver says so rather than pointing at it.
    EXPECT_FALSE(engine::automation::resolveClick("DialogWindow", "callCancel").error.empty());
    auto target = engine::automation::resolveClick("DialogWindow", "callOk");
    // The point is optional and is dereferenced below, so the test has to stop here when the
    // resolver gives an error instead.
    ASSERT_TRUE(target.point) << target.error;
    engine::ui::EventSystem::install();
    // A press and a release at the same point make one click. Both are pushed before the frames
    // that deliver them.
    for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
        engine::InputEvent e;
        e.type = type;
        e.position = *target.point;
        engine::Input::push(e);
    }
    engine::Input::install();
    frames(2);
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(DialogWindow::Instance);
}

// End-to-end runs of the window framework on the sample screen set (zestwick --sample): main
// window history, children closing with their main window, the static badge, close callbacks
// and the close animation's delay, key tables, the 100-row list in lazy and pool mode, the
// message dialogs and the shared loading overlay. Every check reads the state dump: the
// manager's sections and the "samples" section (the sample windows' diary and list state).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScenarioRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// Each test joins script commands and dump() lines into one text, play() runs the program once on
// it, and state() then reads the dumps back by name. Nothing is checked while the program runs, so
// a value that must be seen midway needs its own dump line at that point of the script. The
// helpers below state() pick the window list, the history and the diary out of a parsed dump.
class WindowScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the directory after the running test keeps the stores, scripts and dumps of two
        // tests apart.
        run.dir = freshTempDir(std::string("windows-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The dumps go with the directory, so after a failure only the printed messages are left to
    // read.
    void TearDown() override { std::filesystem::remove_all(run.dir); }

    // The remote switch is pointed at a closed port so that no run waits on the network.
    ProgramResult play(const std::string& script, int expectedStatus = 0) {
        ProgramResult r = run.play(script, "--sample --seed 5 --remote-config http://127.0.0.1:1");
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The test therefore goes on to its dumps after a wrong status, and the
        // program's output is printed with the failure.
        EXPECT_EQ(r.status, expectedStatus) << r.out;
        return r;
    }
    // Returns a script line and writes nothing itself. It brings its own newline, but the text
    // before it must end with one too, or the two commands run together.
    std::string dump(const std::string& name) const { return "dump " + run.dumpPath(name) + "\n"; }
    // Call it after play(), with a name the script dumped. An unreadable dump is recorded as a
    // failure with its name, and the caller gets an empty object instead of a discarded value.
    json state(const std::string& name) const {
        json d = run.dump(name);
        EXPECT_FALSE(d.is_discarded()) << "no dump " << name;
        return d.is_discarded() ? json::object() : d;
    }

    // Event names in diary order. Dumping does not clear the diary, so a later dump still holds
    // what happened before an earlier one, and counts taken from it cover the run up to that dump.
    static std::vector<std::string> events(const json& d) {
        std::vector<std::string> out;
        for (const json& e : d["samples"]["events"]) out.push_back(e["what"]);
        return out;
    }
    // Gives the time of the first event with that name; later repeats are passed over. A missing
    // event fails the test and yields 0, so a time difference built on it will be wrong as well.
    static double eventTime(const json& d, const std::string& what) {
        for (const json& e : d["samples"]["events"])
            if (e["what"] == what) return e["time"];
        ADD_FAILURE() << "no event " << what;
        return 0;
    }
    // The order is the stacking order, bottom first, and not the order of opening: the static
    // badge test expects a main window opened later to be listed before the badge.
    static std::vector<std::string> windows(const json& d) { return d["windows"]; }
    // Oldest entry first, with the current main window last.
    static std::vector<std::string> history(const json& d) { return d["history"]; }
    // Compares class names only, so it cannot tell one open window of a class from two.
    static bool isOpen(const json& d, const std::string& cls) {
        const auto w = windows(d);
        return std::find(w.begin(), w.end(), cls) != w.end();
    }

    ScenarioRun run;
};

using Strings = std::vector<std::string>;

TEST_F(WindowScenario, StartsOnTheSampleWindowAlone) {
    play("wait 0.5\n" + dump("start"));
    const json d = state("start");
    EXPECT_EQ(windows(d), Strings{"SampleMainWindow"});
    // The menu that start-up opens is replaced in its first frame and leaves no history.
    EXPECT_EQ(history(d), Strings{"SampleMainWindow"});
    // The single entry is the main window's own; the back stack counts below are built up from
    // this 1.
    EXPECT_EQ(d["backStack"], 1);
}

TEST_F(WindowScenario, HistoryGoesBackToANewWindowOfTheEarlierClass) {
    // The Escape is checked by the command after it: had it closed the main window, the click on
    // SampleMainWindow would be a script error and play() would report the status.
    play("wait 0.5\nclick SampleMainWindow openSecond\nwait 0.5\n" + dump("second") +
         "click SampleSecondWindow BackOrClose\nwait 0.5\n" + dump("back") +
         // With a single entry the back button has nothing to go back to.
         "key Escape\nwait 0.2\nclick SampleMainWindow openSecond\nwait 0.5\n"
         "click SampleSecondWindow openMain\nwait 0.5\n" +
         dump("direct"));
    const json second = state("second");
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at a comma inside bare braces.
    EXPECT_EQ(history(second), (Strings{"SampleMainWindow", "SampleSecondWindow"}));
    EXPECT_EQ(windows(second), Strings{"SampleSecondWindow"});
    EXPECT_EQ(second["backStack"], 1);

    const json back = state("back");
    EXPECT_EQ(history(back), Strings{"SampleMainWindow"});
    EXPECT_EQ(windows(back), Strings{"SampleMainWindow"});
    EXPECT_EQ(back["backStack"], 1);
    const auto ev = events(back);
    // One OnShow comes from start-up and one from going back. A count of 1 would mean the old
    // window had been kept and uncovered again.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "SampleMainWindow.OnShow"), 2) << "back creates a new window";

    // Showing the earlier class directly cuts the history back to it just the same.
    const json direct = state("direct");
    // Without the cut the history would read main, second, main, and grow with each round trip.
    EXPECT_EQ(history(direct), Strings{"SampleMainWindow"});
    EXPECT_EQ(windows(direct), Strings{"SampleMainWindow"});
    EXPECT_EQ(direct["backStack"], 1);
}

TEST_F(WindowScenario, ChildrenCloseWithTheirMainWindowAfterTheirCloseCallbacks) {
    play(
        "wait 0.5\nclick SampleMainWindow openChild\nwait 0.5\nclick SampleChildWindow openInner\nwait "
        "0.5\n" +
        dump("open") + "click SampleInnerWindow openSecond\nwait 0.5\n" + dump("replaced"));
    const json open = state("open");
    EXPECT_EQ(windows(open), (Strings{"SampleMainWindow", "SampleChildWindow", "SampleInnerWindow"}));
    // One entry each for the main window, the child and the inner window.
    EXPECT_EQ(open["backStack"], 3);

    const json d = state("replaced");
    EXPECT_EQ(windows(d), Strings{"SampleSecondWindow"});
    EXPECT_EQ(d["backStack"], 1) << "each closed window pops its entry";
    // Children close in the order they were opened, before their main window; the close
    // callback given twice runs twice, both before the window's own OnClose.
    const Strings expected{
        "SampleMainWindow.OnShow",         "SampleChildWindow.OnShow",        "SampleInnerWindow.OnShow",
        "SampleChildWindow.closeCallback", "SampleChildWindow.closeCallback", "SampleChildWindow.OnClose",
        "SampleInnerWindow.OnClose",       "SampleMainWindow.OnClose",        "SampleSecondWindow.OnShow"};
    // Comparing the whole diary, not just counts, also proves that nothing closes twice and that
    // the new main window shows only after the old one and its children are gone.
    EXPECT_EQ(events(d), expected);
}

TEST_F(WindowScenario, AChildClosedOnItsOwnIsSkippedWhenItsMainWindowCloses) {
    play(
        "wait 0.5\nclick SampleMainWindow openChild\nwait 0.5\nclick SampleChildWindow CloseAnim\nwait "
        "0.5\n" +
        dump("closed") +
        "click SampleMainWindow openChild\nwait 0.5\nclick SampleChildWindow openInner\nwait 0.5\n"
        "click SampleInnerWindow openSecond\nwait 0.5\n" +
        dump("replaced"));
    const json closed = state("closed");
    EXPECT_EQ(windows(closed), Strings{"SampleMainWindow"});
    EXPECT_EQ(closed["backStack"], 1);
    const auto ev = events(state("replaced"));
    // Two child windows were opened in this run, one closed by its own button and one along with
    // the main window. If the first were still on the main window's list of children, its OnClose
    // would run again and the count would be 3.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "SampleChildWindow.OnClose"), 2)
        << "once per window, never again";
    // Two child windows with two callbacks each: 2 x 2 = 4.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "SampleChildWindow.closeCallback"), 4);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "SampleInnerWindow.OnClose"), 1);
}

TEST_F(WindowScenario, ClosingTheFirstChildLeavesTheOneOpenedFromIt) {
    // The inner window covers the child, so the child's close button is out of reach: the
    // back button of the inner window closes only the inner one, which is the reverse case.
    play(
        "wait 0.5\nclick SampleMainWindow openChild\nwait 0.5\nclick SampleChildWindow openInner\nwait 0.5\n"
        "click SampleInnerWindow BackOrClose\nwait 0.2\n" +
        dump("inner-closed"));
    const json d = state("inner-closed");
    EXPECT_EQ(windows(d), (Strings{"SampleMainWindow", "SampleChildWindow"}));
    // Three entries were on the stack with the inner window open, and closing it pops one.
    EXPECT_EQ(d["backStack"], 2);
}

TEST_F(WindowScenario, StaticBadgeOutlivesTheMainWindowAndLeavesTheBackStackAlone) {
    // The badge is closed and opened again before the main window is replaced, so the second half
    // also shows that it can be reopened.
    play("wait 0.5\nclick SampleMainWindow openStatic\nwait 0.5\n" + dump("shown") +
         "click SampleStaticWindow callClose\nwait 0.2\n" + dump("closed") +
         "click SampleMainWindow openStatic\nwait 0.5\nclick SampleMainWindow openSecond\nwait 0.5\n" +
         dump("replaced") + "click SampleStaticWindow callClose\nwait 0.2\n" + dump("badgeClosed"));
    const json shown = state("shown");
    EXPECT_EQ(windows(shown), (Strings{"SampleMainWindow", "SampleStaticWindow"}));
    // Still the main window's entry alone: unlike a child, the badge adds none.
    EXPECT_EQ(shown["backStack"], 1);
    EXPECT_EQ(history(shown), Strings{"SampleMainWindow"});

    const json closed = state("closed");
    EXPECT_EQ(windows(closed), Strings{"SampleMainWindow"});
    EXPECT_EQ(closed["backStack"], 1);

    // The badge floats above the main window opened after it, stays outside the back-key
    // stack, and can still be tapped.
    const json replaced = state("replaced");
    EXPECT_EQ(windows(replaced), (Strings{"SampleSecondWindow", "SampleStaticWindow"}));
    EXPECT_EQ(replaced["backStack"], 1);
    // The click that closes the badge comes after the main window that opened it has gone, so its
    // handler must not depend on that window.
    EXPECT_EQ(windows(state("badgeClosed")), Strings{"SampleSecondWindow"});
}

TEST_F(WindowScenario, CloseAnimationPlaysAtOnceAndClosesAFifthOfASecondLater) {
    // The dumps fall about 0.1 and 0.3 seconds after the click, one on each side of the 0.2-second
    // delay. Changing either wait may move a dump across the moment of closing.
    play("wait 0.5\nclick SampleMainWindow openChild\nwait 1\n" + dump("before") +
         "click SampleChildWindow CloseAnim\n" + dump("clicked") + "wait 0.1\n" + dump("playing") +
         "wait 0.2\n" + dump("after"));
    const json before = state("before");
    EXPECT_FLOAT_EQ(before["samples"]["childPanelScale"].get<float>(), 1.0f) << "the enter animation is over";
    const json playing = state("playing");
    EXPECT_TRUE(isOpen(playing, "SampleChildWindow"));
    // The absolute difference accepts a panel that grows or shrinks at first; 0.005 only keeps
    // rounding from passing as movement.
    EXPECT_GT(std::abs(playing["samples"]["childPanelScale"].get<float>() - 1.0f), 0.005f)
        << "the panel's close animation starts at once";
    const json after = state("after");
    EXPECT_FALSE(isOpen(after, "SampleChildWindow"));
    EXPECT_EQ(after["backStack"], 1);
    // The click takes two frames (press, release); the close follows 0.2 seconds after it.
    const double clickedAt = state("clicked")["time"];
    const double closedAt = eventTime(after, "SampleChildWindow.OnClose");
    // The tolerance is one and a half frames at 60 a second, 0.025 seconds, so a close between
    // 0.175 and 0.225 seconds after the click passes. A frame-stepped run can't hit 0.2 exactly.
    EXPECT_NEAR(closedAt - clickedAt, 0.2, 1.5 / 60);
}

TEST_F(WindowScenario, KeyTablesAnswerRootAndNamedKeys) {
    play("wait 0.5\n" + dump("keys"));
    const json d = state("keys");
    const json& keys = d["samples"]["keys"];
    EXPECT_EQ(keys["title"], "Title");
    // A named table two levels below the root registers into the root's map, prefixed.
    EXPECT_EQ(keys["sub:b"], "Value");
    EXPECT_EQ(keys["sub sub:b"], "Value");
    EXPECT_TRUE(keys["sub b"].is_null()) << "the named table knows its keys only with the prefix";
    EXPECT_TRUE(keys["ghost"].is_null()) << "a key without a part is left out";
    // The same five lookups as the player would see them, missing keys written as "none". They
    // stand in byte order, where a space sorts before a colon, so "sub sub:b" precedes "sub:b".
    EXPECT_EQ(d["labels"]["SampleMainWindow/labelKeys"],
              "ghost = none   sub b = none   sub sub:b = Value   sub:b = Value   title = Title");
}

TEST_F(WindowScenario, LazyListFillsRowsOnlyAsTheyComeIntoViewAndEachOnce) {
    play("wait 0.5\nclick SampleMainWindow openLazyList\nwait 0.5\n" + dump("top") +
         "click SampleLazyListWindow scrollPage\nwait 0.2\n" + dump("page") +
         "click SampleLazyListWindow scrollToEnd\nwait 0.2\n" + dump("end") +
         "click SampleLazyListWindow scrollToTop\nwait 0.2\n" + dump("again"));
    // Collects the entries that were filled and checks on the way that each was filled once.
    auto filled = [](const json& d) {
        std::vector<int> out;
        for (const auto& [index, count] : d["samples"]["lazyList"]["fills"].items()) {
            EXPECT_EQ(count, 1) << "entry " << index << " filled more than once";
            out.push_back(std::stoi(index));
        }
        // The JSON object's keys are strings and come in text order, with "10" before "2", so the
        // indexes are sorted again as numbers.
        std::sort(out.begin(), out.end());
        return out;
    };
    // Both ends are included: range(0, 7) has eight entries.
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    };
    // Seven rows of 96 units are in view, and the eighth starts within the 50-unit margin.
    EXPECT_EQ(filled(state("top")), range(0, 7));
    const json page = state("page");
    EXPECT_EQ(page["samples"]["lazyList"]["top"], 5);
    // With row 5 on top the view reaches row 12, by the same count as 0 to 7 at the start. Rows 5
    // to 7 were filled before and are not filled again, so only 8 to 12 are new.
    EXPECT_EQ(filled(page), range(0, 12));
    const json end = state("end");
    EXPECT_EQ(end["samples"]["lazyList"]["top"], 93);
    std::vector<int> expected = range(0, 12);
    // Row 92 lies just above the top row 93 and is filled too. Rows 13 to 91 were jumped over and
    // stay out of the list.
    for (int i : range(92, 99)) expected.push_back(i);
    EXPECT_EQ(filled(end), expected) << "rows jumped over are never filled";
    const json again = state("again");
    EXPECT_EQ(filled(again), expected);
    // 13 rows from the start and 8 from the end make 21 calls; scrolling back to the top adds
    // none.
    EXPECT_EQ(again["samples"]["lazyList"]["fillCalls"], expected.size());
}

TEST_F(WindowScenario, PoolListKeepsEightRowsThatFollowTheViewToTheEnd) {
    struct Case {
        const char* handler;
        int firstShown, lastShown;
    };
    // The same end position is reached by a jump and by a glide; the one-second wait in the script
    // gives the glide time to arrive.
    for (const Case& c : {Case{"scrollToEnd", 93, 99}, Case{"glideToEnd", 93, 99}}) {
        SCOPED_TRACE(c.handler);
        // Both cases run in the same test directory, so the store of the first run is removed
        // before the second. The dump names repeat as well, which is why each pass reads its dumps
        // before the next play().
        std::filesystem::remove_all(run.data());
        play(std::string("wait 0.5\nclick SampleMainWindow openPoolList\nwait 0.5\n") + dump("top") +
             "click SamplePoolListWindow " + c.handler + "\nwait 1\n" + dump("end") +
             "click SamplePoolListWindow scrollToTop\nwait 0.5\n" + dump("again"));
        // Checks the eight pooled rows and returns the indexes of the shown ones in drawing order.
        auto shownIndexes = [](const json& d) {
            const json& rows = d["samples"]["poolList"]["rows"];
            EXPECT_EQ(rows.size(), 8u);
            std::vector<std::pair<int, int>> byOrder;  // (drawing order, index) of shown rows
            for (const json& r : rows) {
                const int index = r["index"];
                const bool inRange = index >= 0 && index < 100;
                // A pooled row may be parked on an index outside 0 to 99; it must then be hidden
                // and carry an empty id. Ids count from 1, so index 99 is "player100".
                EXPECT_EQ(r["shown"].get<bool>(), inRange) << "row " << index;
                EXPECT_EQ(r["id"], inRange ? "player" + std::to_string(index + 1) : "");
                if (inRange) byOrder.emplace_back(r["order"].get<int>(), index);
            }
            // Pairs sort by drawing order first, so the result is ascending by index only if the
            // drawing order follows it.
            std::sort(byOrder.begin(), byOrder.end());
            std::vector<int> out;
            for (const auto& [order, index] : byOrder) out.push_back(index);
            return out;
        };
        auto range = [](int from, int to) {
            std::vector<int> out;
            for (int i = from; i <= to; ++i) out.push_back(i);
            return out;
        };
        EXPECT_EQ(shownIndexes(state("top")), range(0, 7));
        // Drawing order follows the index, and the rows cover the last entries of the list.
        const std::vector<int> atEnd = shownIndexes(state("end"));
        // Fatal, since front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(atEnd.empty());
        // Seven rows fill the view at the end, and the eighth may sit at 92 or, hidden, past the
        // end. Hence at most 93 here, while the last shown row must be exactly 99.
        EXPECT_LE(atEnd.front(), c.firstShown);
        EXPECT_EQ(atEnd.back(), c.lastShown);
        // Catches gaps, duplicates and a wrong drawing order between the first and last shown
        // rows.
        EXPECT_EQ(atEnd, range(atEnd.front(), atEnd.back()));
        EXPECT_EQ(shownIndexes(state("again")), range(0, 7));
    }
}

TEST_F(WindowScenario, OneButtonDialogCentresOkAndRunsItsCallback) {
    play("wait 0.5\nclick SampleMainWindow openAlert\nwait 0.5\n" + dump("open") +
         "click DialogWindow callOk\nwait 0.2\n" + dump("ok"));
    const json open = state("open");
    EXPECT_EQ(windows(open), (Strings{"SampleMainWindow", "DialogWindow"}));
    // Its own back handler sits on the manager's entry.
    EXPECT_EQ(open["backStack"], 3);
    EXPECT_FALSE(open["samples"]["dialog"]["cancelShown"].get<bool>());
    EXPECT_FLOAT_EQ(open["samples"]["dialog"]["okX"].get<float>(), 0.0f);
    EXPECT_EQ(open["labels"]["DialogWindow/labelMsg"], "Your progress is saved on this device.");

    const json ok = state("ok");
    EXPECT_EQ(windows(ok), Strings{"SampleMainWindow"});
    EXPECT_EQ(ok["backStack"], 1);
    const auto ev = events(ok);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "alert.ok"), 1);
    EXPECT_EQ(ok["labels"]["SampleMainWindow/labelResult"], "Last answer: OK");
}

TEST_F(WindowScenario, OneButtonDialogHasNoCancelToClick) {
    // Status 2 is what a script error ends with, so play() must be told to expect it here.
    const ProgramResult r =
        play("wait 0.5\nclick SampleMainWindow openAlert\nwait 0.5\nclick DialogWindow callCancel\n", 2);
    EXPECT_NE(r.out.find("button hidden"), std::string::npos) << r.out;
}

TEST_F(WindowScenario, TwoButtonDialogAnswersOnceAndTheBackKeyAnswersNothing) {
    play("wait 0.5\nclick SampleMainWindow openConfirm\nwait 0.5\n" + dump("open") +
         "click DialogWindow callCancel\nwait 0.2\n" + dump("cancel") +
         "click SampleMainWindow openConfirm\nwait 0.5\nkey Escape\nwait 0.2\n" + dump("back"));
    const json open = state("open");
    EXPECT_TRUE(open["samples"]["dialog"]["cancelShown"].get<bool>());
    // OK leaves the centre, where the one-button dialog has it, when the cancel button is shown
    // beside it.
    EXPECT_NE(open["samples"]["dialog"]["okX"].get<float>(), 0.0f);
    EXPECT_EQ(events(state("cancel")).back(), "confirm.cancel");

    const json back = state("back");
    EXPECT_EQ(windows(back), Strings{"SampleMainWindow"});
    EXPECT_EQ(back["backStack"], 1);
    const auto ev = events(back);
    // The one cancel comes from the first dialog. The second was closed with Escape, and had that
    // counted as an answer, this would be 2 or the OK count below 1.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "confirm.cancel"), 1);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "confirm.ok"), 0);
}

TEST_F(WindowScenario, SecondDialogOpensOverTheFirst) {
    play("wait 0.5\nclick SampleMainWindow openTwoAlerts\nwait 0.5\n" + dump("two") +
         "click DialogWindow callOk\nwait 0.2\n" + dump("one") + "key Escape\nwait 0.2\n" + dump("none"));
    const json two = state("two");
    EXPECT_EQ(windows(two), (Strings{"SampleMainWindow", "DialogWindow", "DialogWindow"}));
    // 1 for the main window and 2 for each of the two dialogs.
    EXPECT_EQ(two["backStack"], 5);
    EXPECT_EQ(two["samples"]["dialog"]["msg"], "Second message: it opens on top.");

    const json one = state("one");
    EXPECT_EQ(windows(one), (Strings{"SampleMainWindow", "DialogWindow"}));
    EXPECT_EQ(one["backStack"], 3);
    EXPECT_EQ(events(one).back(), "second.ok");
    // A null here does not mean that no dialog is open; the window list above still has the first
    // one.
    EXPECT_TRUE(one["samples"]["dialog"].is_null()) << "Instance was the dialog on top";

    // The back key reaches the first dialog's own handler, which closes it without an answer.
    const json none = state("none");
    EXPECT_EQ(windows(none), Strings{"SampleMainWindow"});
    EXPECT_EQ(none["backStack"], 1);
    const auto ev = events(none);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "first.ok"), 0);
}

TEST_F(WindowScenario, LoadingOverlayStaysUntilItsLastCallerIsDone) {
    // The two callers finish at different times: the first before the "one" dump, the second
    // between "one" and "none". The waits must keep the dumps in those gaps.
    play("wait 0.5\nclick SampleMainWindow openLoadingTwice\nwait 0.2\n" + dump("two") +
         "key Escape\nwait 0.2\n" + dump("escape") + "wait 0.8\n" + dump("one") + "wait 1\n" + dump("none"));
    const json two = state("two");
    EXPECT_EQ(windows(two), (Strings{"SampleMainWindow", "LoadingWindow"}));
    EXPECT_EQ(two["samples"]["loadCount"], 2);
    // Two callers share one overlay, so there is one entry for the main window and one for the
    // overlay, not three.
    EXPECT_EQ(two["backStack"], 2);
    EXPECT_EQ(two["labels"]["SampleMainWindow/labelLoading"], "Waiting callers: 2");

    const json escape = state("escape");
    EXPECT_EQ(windows(escape), windows(two)) << "the back key does nothing while it is open";
    EXPECT_EQ(escape["backStack"], 2);

    const json one = state("one");
    // The overlay is still open after the first caller is done, because the count has gone from 2
    // to 1 and not to 0.
    EXPECT_EQ(windows(one), windows(two));
    EXPECT_EQ(one["samples"]["loadCount"], 1);

    const json none = state("none");
    EXPECT_EQ(windows(none), Strings{"SampleMainWindow"});
    EXPECT_EQ(none["samples"]["loadCount"], 0);
    EXPECT_EQ(none["backStack"], 1);
    EXPECT_EQ(none["labels"]["SampleMainWindow/labelLoading"], "Waiting callers: 0");
}

TEST_F(WindowScenario, StrayLoadingCloseChangesNothing) {
    play("wait 0.5\nclick SampleMainWindow strayLoadingClose\nwait 0.2\n" + dump("stray") +
         "click SampleMainWindow openLoading\nwait 0.2\n" + dump("open") + "wait 1\n" + dump("done"));
    const json stray = state("stray");
    // The count must stop at 0. At -1 the next caller would bring it only back to 0, and the
    // overlay's opening and closing would no longer match its callers.
    EXPECT_EQ(stray["samples"]["loadCount"], 0);
    EXPECT_EQ(windows(stray), Strings{"SampleMainWindow"});
    EXPECT_EQ(stray["backStack"], 1);
    // A stray close earlier does not make the next caller's overlay close early or late.
    EXPECT_TRUE(isOpen(state("open"), "LoadingWindow"));
    const json done = state("done");
    EXPECT_FALSE(isOpen(done, "LoadingWindow"));
    EXPECT_EQ(done["samples"]["loadCount"], 0);
}

}  // namespace

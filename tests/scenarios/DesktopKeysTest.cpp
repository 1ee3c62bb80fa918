// Headless scenarios of the desktop's keys and the playing screen's layout: Space and Return
// throw exactly when a tap on the throw area would (nothing covering it), and the knife marks
// keep their places once the screen has been drawn.
#include <gtest/gtest.h>

#include <string>

#include "ScreenScenario.h"

namespace {

using nlohmann::json;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;
using testing_support::ScreenScenario;

class DesktopKeys : public ScreenScenario {};

// Each moment is played twice, once with a throw key and once with a tap, from the same start:
// the two must agree on whether a knife left.
TEST_F(DesktopKeys, AKeyThrowsExactlyWhenATapOnTheThrowAreaWould) {
    struct Case {
        const char* what;
        std::string before;  // brings the moment about, from a level with a knife ready
        bool throws;
    };
    const Case cases[] = {
        {"playing", "", true},
        // no ad fills: the skip-level button's video is not ready and a message says so
        {"message dialog", "click GameMainWindow callPassLevel\nwait 0.5\n", false},
    };
    for (const Case& c : cases) {
        for (const char* input : {"key Space\n", "key Return\n", "tap\n"}) {
            SCOPED_TRACE(std::string(c.what) + " / " + input);
            play(kThroughTheMenu + "wait 1\n" + c.before + dump("before") + input + "wait 0.3\n" + dump("after"),
                 {{1, levelRecord(5, kStillBoard)}});
            const json before = state("before"), after = state("after");
            ASSERT_TRUE(before["game"]["knifeReady"]) << before["game"];
            EXPECT_EQ(after["game"]["score"].get<int>() - before["game"]["score"].get<int>(), c.throws ? 1 : 0)
                << after["windows"];
        }
    }
}

// The first mark sits at the bottom of the column, 42 units below the second, also after the
// screen has been drawn (a layout pass) and a throw.
TEST_F(DesktopKeys, KnifeMarksKeepTheirPlacesOnceDrawn) {
    const std::string frame = (run.dir / "frame.png").string();
    play(kThroughTheMenu + "shot " + frame + "\n" + dump("drawn") + "tap\nwait 0.3\nshot " + frame + "\n" +
             dump("thrown") + shot("six-knife-marks"),
         {{1, levelRecord(6, kStillBoard)}});
    for (const char* name : {"drawn", "thrown"}) {
        SCOPED_TRACE(name);
        const json marks = state(name)["hud"]["knifeMarks"];
        ASSERT_EQ(marks.size(), 6u);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(marks[i]["y"].get<float>(), 42.0f * i) << i;
    }
}

}  // namespace

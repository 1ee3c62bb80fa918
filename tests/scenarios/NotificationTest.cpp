// Local notifications follow the app: one per move to the background, all cancelled on return.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {
// No server and no network: a closed local port fails the remote switch at once.
const std::string kOffline = "--remote-config http://127.0.0.1:1";

std::vector<int> ids(const json& notes, bool cancelled) {
    std::vector<int> out;
    for (const auto& n : notes)
        if (n["cancelled"] == cancelled) out.push_back(n["id"]);
    return out;
}
}  // namespace

TEST(Notifications, ThreeBackgroundMovesGiveIdsTenToTwelveAndReturnCancelsThem) {
    ScenarioRun run{freshTempDir("notes-three")};
    const std::string script = "wait 1\n"
                               "background\nwait 1\nforeground\nwait 1\n"
                               "background\nwait 1\nforeground\nwait 1\n"
                               "background\nwait 1\ndump " + run.dumpPath("away") + "\n"
                               "foreground\nwait 1\ndump " + run.dumpPath("back") + "\n";
    auto r = run.play(script, kOffline);
    ASSERT_EQ(r.status, 0) << r.out;

    const json away = run.dump("away")["notifications"];
    ASSERT_EQ(away.size(), 3u);
    EXPECT_EQ(ids(away, true), (std::vector<int>{10, 11}));
    EXPECT_EQ(ids(away, false), (std::vector<int>{12}));
    for (const auto& n : away) {
        EXPECT_EQ(n["delay"], 86400);
        EXPECT_EQ(n["title"], "Zestwick");
    }
    EXPECT_EQ(ids(run.dump("back")["notifications"], false), std::vector<int>{});
    EXPECT_EQ(json::parse(readText(run.data() / "notifications.json")), json::array());
}

TEST(Notifications, BackgroundTwiceWithoutReturningSchedulesOnlyOnce) {
    // The window reports a change of state only; a second background while away is no move.
    ScenarioRun run{freshTempDir("notes-twice")};
    auto r = run.play("wait 1\nbackground\nbackground\nwait 1\ndump " + run.dumpPath("a") + "\n", kOffline);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(run.dump("a")["notifications"].size(), 1u);
}

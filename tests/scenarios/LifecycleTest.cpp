// Quitting and the game's core over a whole headless run.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {
// Nothing is expected to listen on this port, so the remote request fails at once and no run waits
// on a network.
const std::string kOffline = "--remote-config http://127.0.0.1:1";
}

TEST(Lifecycle, QuitFromTheForegroundSchedulesTheOneDayNotification) {
    ScenarioRun run{freshTempDir("life-quit")};
    auto r = run.play("wait 1\nquit\n", kOffline);
    ASSERT_EQ(r.status, 0) << r.out;
    // With exceptions off, text that is not JSON parses to a discarded value, so the array check
    // below fails and prints the program's output instead of throwing.
    const json scheduled = json::parse(readText(run.data() / "notifications.json"), nullptr, false);
    ASSERT_TRUE(scheduled.is_array()) << r.out;
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["id"], 10);
    // The delay is in seconds: 24 * 60 * 60 = 86400.
    EXPECT_EQ(scheduled[0]["delay"], 86400);
    EXPECT_EQ(scheduled[0]["title"], "Zestwick");
}

TEST(Lifecycle, QuitWhileAwayAddsASecondNotification) {
    ScenarioRun run{freshTempDir("life-away-quit")};
    auto r = run.play("wait 1\nbackground\nwait 1\nquit\n", kOffline);
    ASSERT_EQ(r.status, 0) << r.out;
    const json scheduled = json::parse(readText(run.data() / "notifications.json"), nullptr, false);
    // The move to the background already scheduled id 10, so the one the quit adds comes second,
    // with id 11.
    ASSERT_EQ(scheduled.size(), 2u) << scheduled;
    EXPECT_EQ(scheduled[1]["id"], 11);
}

TEST(Lifecycle, TheCoreRunsFromTheFirstFrameAndKeepsTheDeviceId) {
    ScenarioRun run{freshTempDir("life-core")};
    auto r = run.play("wait 1\nkey Escape\nwait 1\ndump " + run.dumpPath("a") + "\n", kOffline);
    ASSERT_EQ(r.status, 0) << r.out;
    const json a = run.dump("a");
    EXPECT_EQ(a["companion"]["receiver"], "SDKManager");
    EXPECT_TRUE(a["remote"]["requested"]) << "Init ran on the first frame";
    const std::string id = readText(run.data() / "device-id");
    EXPECT_EQ(id.size(), 37u) << id;

    // A second launch over the same data directory must find the stored id, not make a new one.
    r = run.play("wait 0.1\n", kOffline);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(readText(run.data() / "device-id"), id);
}

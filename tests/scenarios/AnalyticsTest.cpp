// The analytics events as the companion writes them: one JSON line per event in analytics.jsonl.
#include <gtest/gtest.h>

#include <sstream>

#include "ScenarioRun.h"
#include "ScreenScenario.h"

using namespace testing_support;
using nlohmann::json;

TEST(Analytics, EventsAreWrittenWithTheirExactTexts) {
    ScenarioRun run{freshTempDir("analytics-texts")};
    // A refused connection: the error event, then the companion's empty answer records the
    // closed decision ("def_ori", an event without parameters).
    auto r = run.play("wait 2\n", "--remote-config http://127.0.0.1:1");
    ASSERT_EQ(r.status, 0) << r.out;

    std::istringstream lines(readText(run.data() / "analytics.jsonl"));
    std::vector<std::string> events;
    for (std::string line; std::getline(lines, line);) {
        // The time stamp differs between machines; the rest of the line is exact.
        const auto nameAt = line.find("\"name\"");
        ASSERT_NE(nameAt, std::string::npos) << line;
        EXPECT_EQ(line.rfind("{\"time\":", 0), 0u) << line;
        events.push_back(line.substr(nameAt));
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("\"name\":\"logerror\",\"params\":{\"result\":\"Request error : ", 0), 0u)
        << events[0];
    EXPECT_EQ(events[1], "\"name\":\"def_ori\",\"params\":{}}");
}

TEST(Analytics, EventsOfEarlierRunsAreKept) {
    ScenarioRun run{freshTempDir("analytics-append")};
    // Without ads: the second run's menu would show its interstitial, which has events of its own.
    ASSERT_EQ(run.play("wait 2\n", kNoAds).status, 0);
    // The decision is stored now: the second run asks nothing and logs nothing.
    ASSERT_EQ(run.play("wait 2\n", kNoAds).status, 0);
    std::istringstream lines(readText(run.data() / "analytics.jsonl"));
    int count = 0;
    for (std::string line; std::getline(lines, line);) ++count;
    EXPECT_EQ(count, 2);
}

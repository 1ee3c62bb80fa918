// The companion's answer to the cash query, and what each kind of answer leaves in the store.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

using namespace testing_support;
using nlohmann::json;

TEST(Companion, QueryAnswersDecideWhatTheStoreKeeps) {
    struct Case {
        const char* name;
        std::string args;
        bool stored;      // a decision under userCashOpenSaveKey afterwards
        bool defOri;      // the first-decision event
    } cases[] = {
        {"companion-yes", "--companion-query yes", true, true},
        {"companion-empty", "", true, true},
        {"companion-none", "--companion-query none", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioRun run{freshTempDir(c.name)};
        auto r = run.play("wait 2\ndump " + run.dumpPath("a") + "\n",
                          "--remote-config http://127.0.0.1:1 --companion-query-delay 0.5 " + c.args);
        ASSERT_EQ(r.status, 0) << r.out;
        const json a = run.dump("a");
        EXPECT_EQ(a["companion"]["queries"], 1);
        EXPECT_EQ(a["companion"]["pendingAnswers"], 0);
        // The game never records an open decision itself, so even a "yes" stays closed.
        EXPECT_EQ(a["cashOpen"], false);
        bool defOri = false;
        for (const auto& e : a["analytics"]) defOri |= e["name"] == "def_ori";
        EXPECT_EQ(defOri, c.defOri);
        const json store = run.store();
        ASSERT_TRUE(store.is_object());
        EXPECT_EQ(store.contains("userCashOpenSaveKey"), c.stored) << store;
        if (c.stored) {
            EXPECT_EQ(store["userCashOpenSaveKey"], "0");
        }
    }
}

TEST(Companion, AStoredOpenDecisionWithEnoughCashOpensTheFeatureWithoutAsking) {
    // An open record is never written by this game (an older one may have); the store is
    // written here with the inspector's cipher.
    ScenarioRun run{freshTempDir("companion-open")};
    std::filesystem::create_directories(run.data());
    auto encode = [](const std::string& text) {
        auto r = runProgram("zestwick-tool", "cipher encode " + text);
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out.substr(0, r.out.find_last_not_of("\r\n") + 1);
    };
    const json prefs{{encode("userCashOpenSaveKey"), encode("1")}, {encode("userCashSaveKey"), encode("31")}};
    writeText(run.data() / "prefs.json", prefs.dump());

    auto r = run.play("wait 1\ndump " + run.dumpPath("a") + "\n",
                      "--remote-config http://127.0.0.1:1 --companion-query none");
    ASSERT_EQ(r.status, 0) << r.out;
    const json a = run.dump("a");
    EXPECT_EQ(a["cashOpen"], true);
    EXPECT_FALSE(a["remote"]["requested"]);
    EXPECT_EQ(a["companion"]["queries"], 0);
}

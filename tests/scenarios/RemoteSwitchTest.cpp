// The remote cash switch against a local server: answers in time, late, failed and garbled.
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "ScenarioRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// The companion never answers in these runs, so only the server's answer can store a decision.
const std::string kQuiet = "--companion-query none";

// One scenario's temporary directory and the server its runs talk to. Both last for the whole
// test, so a second launch through the same fixture sees the first one's stored data, and the
// server's request list covers both.
struct Fixture {
    explicit Fixture(const std::string& name, const LocalHttpServer::Reply& reply)
        : run{freshTempDir(name)}, server(run.dir / "server", reply) {}
    std::string args() const { return "--remote-config " + server.base() + " " + kQuiet; }
    // Members are built in the order declared here, and the server's directory is made from
    // run.dir, so run has to stay above server. Destruction goes in reverse: the server ends
    // before the run.
    ScenarioRun run;
    LocalHttpServer server;
};

// Looks for an event by name anywhere in the dumped list, whatever its position or parameters. The
// dump must hold an "analytics" list.
bool hasEvent(const json& dump, const std::string& name) {
    for (const auto& e : dump["analytics"])
        if (e["name"] == name) return true;
    return false;
}

}  // namespace

TEST(RemoteSwitch, ZeroInTimeStoresTheClosedDecisionAndTheNextLaunchAsksNothing) {
    Fixture f("remote-zero", {200, "0\n", 0});
    ASSERT_TRUE(f.server.ready());
    // Four seconds reach past the fallback at 3 seconds, so a lone "0" in the applied list shows
    // that the answer cancelled it.
    auto r = f.run.play("wait 4\ndump " + f.run.dumpPath("first") + "\n", f.args());
    ASSERT_EQ(r.status, 0) << r.out;
    const json first = f.run.dump("first");
    EXPECT_EQ(first["remote"]["applied"], json::array({"0"})) << "the fallback must not run after an answer";
    EXPECT_TRUE(first["remote"]["decisionStored"]);
    EXPECT_TRUE(hasEvent(first, "def_ori"));
    EXPECT_EQ(first["cashOpen"], false);
    EXPECT_EQ(f.run.store()["userCashOpenSaveKey"], "0");

    // The server is still up and would answer again, so a launch without a request can only come
    // from the stored decision.
    r = f.run.play("wait 4\ndump " + f.run.dumpPath("second") + "\n", f.args());
    ASSERT_EQ(r.status, 0) << r.out;
    const json second = f.run.dump("second");
    EXPECT_FALSE(second["remote"]["requested"]);
    EXPECT_EQ(second["remote"]["applied"], json::array());
    // The list spans both launches: its single entry is the first one's request.
    EXPECT_EQ(f.server.requests(), std::vector<std::string>{"/cc.txt"});
}

TEST(RemoteSwitch, OneInTimeAsksTheCompanionOnce) {
    // Spaces and a line end around the digit must not spoil the number: this body still applies as
    // "1".
    Fixture f("remote-one", {200, " 1 \r\n", 0});
    ASSERT_TRUE(f.server.ready());
    auto r = f.run.play("wait 4\ndump " + f.run.dumpPath("a") + "\n", f.args());
    ASSERT_EQ(r.status, 0) << r.out;
    const json a = f.run.dump("a");
    EXPECT_EQ(a["remote"]["applied"], json::array({"1"}));
    EXPECT_EQ(a["companion"]["queries"], 1);
    // A 1 leaves the decision to the companion, which stays silent here, so nothing is stored.
    EXPECT_FALSE(a["remote"]["decisionStored"]);
    EXPECT_FALSE(hasEvent(a, "def_ori"));
    EXPECT_NE(r.out.find("cc,  1 ??\n"), std::string::npos)
        << "the answer is logged with its control characters masked: " << r.out;
}

TEST(RemoteSwitch, LateTwoComesAfterTheFallbackAndStillCloses) {
    Fixture f("remote-late", {200, "2", 10});
    ASSERT_TRUE(f.server.ready());
    // The reply is held back for 10 seconds. The first dump, at 5, falls between the fallback and
    // the answer; the second, at 12, comes after both.
    auto r = f.run.play("wait 5\ndump " + f.run.dumpPath("before") + "\nwait 7\ndump " + f.run.dumpPath("after") +
                            "\n",
                        f.args());
    ASSERT_EQ(r.status, 0) << r.out;
    const json before = f.run.dump("before");
    EXPECT_EQ(before["remote"]["applied"], json::array({"1"})) << "the fallback applies 1 at 3 seconds";
    EXPECT_TRUE(before["remote"]["requestPending"]);
    EXPECT_FALSE(before["remote"]["decisionStored"]);
    const json after = f.run.dump("after");
    EXPECT_EQ(after["remote"]["applied"], json::array({"1", "2"}));
    EXPECT_TRUE(after["remote"]["decisionStored"]);
    // A 2 closes the feature just as a 0 does, and the stored value is "0", not the number
    // received.
    EXPECT_EQ(f.run.store()["userCashOpenSaveKey"], "0");
}

TEST(RemoteSwitch, FailedOrGarbledRepliesAreErrorsThatApplyOne) {
    struct Case {
        std::string name;
        int status;
        std::string body;
        std::string error;
    };
    // The last case has a good status but an empty body, which counts as an error and not as a
    // zero.
    const std::vector<Case> cases = {
        {"remote-404", 404, "not here", "HTTP status 404"},
        {"remote-garbage", 200, "<html>maintenance</html>", "reply is not a whole number"},
        {"remote-empty", 200, "", "reply is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer::Reply reply;
        reply.status = c.status;
        reply.body = c.body;
        Fixture f(c.name, reply);
        ASSERT_TRUE(f.server.ready());
        // The dump at 1 second comes before the fallback is due and the one at 4 seconds after it,
        // so a "1" in the first and no second "1" in the other show that the error applied it and
        // removed the fallback.
        auto r = f.run.play("wait 1\ndump " + f.run.dumpPath("a") + "\nwait 3\ndump " + f.run.dumpPath("b") + "\n",
                            f.args());
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("~~## ERROR ##~~Request error : " + c.error), std::string::npos) << r.out;
        const json a = f.run.dump("a");
        EXPECT_EQ(a["remote"]["applied"], json::array({"1"})) << "applied at once, not at 3 seconds";
        const json b = f.run.dump("b");
        EXPECT_EQ(b["remote"]["applied"], json::array({"1"})) << "the fallback was removed";
        // Indexing an empty constant array is undefined, so the test stops here if no event was
        // logged.
        ASSERT_FALSE(b["analytics"].empty());
        EXPECT_EQ(b["analytics"][0], (json{{"name", "logerror"}, {"params", {{"result", "Request error : " + c.error}}}}));
        EXPECT_EQ(b["cashOpen"], false);
    }
}

TEST(RemoteSwitch, PlainHttpIsRefusedForAnyHostButThisMachine) {
    // Each address breaks the rule in its own way: plain http to another host, two schemes that
    // are not accepted even for a local target, and https without a host.
    for (const char* url : {"http://config.example.org", "ftp://127.0.0.1", "file:///etc/passwd", "https://"}) {
        // The program is run directly, without a fixture, because it has to exit with status 2 on
        // its arguments alone; the script is empty.
        auto r = runProgram("zestwick", std::string("--headless --remote-config ") + url + " --script /dev/null");
        EXPECT_EQ(r.status, 2) << url << ": " << r.out;
        EXPECT_NE(r.out.find("--remote-config"), std::string::npos) << r.out;
    }
}

// No redirect is followed, so the body of a 3xx reply is a page about
// the answer, never the answer: it must not close the cash feature.
TEST(RemoteSwitch, OnlyASuccessfulReplyBodyCounts) {
    for (int status : {301, 302, 307}) {
        SCOPED_TRACE(status);
        // The body is a valid "0", which would store the closed decision if it were read despite
        // the status.
        Fixture f("remote-status-" + std::to_string(status), {status, "0", 0});
        ASSERT_TRUE(f.server.ready());
        auto r = f.run.play("wait 4\ndump " + f.run.dumpPath("a") + "\n", f.args());
        ASSERT_EQ(r.status, 0) << r.out;
        const json a = f.run.dump("a");
        EXPECT_EQ(a["remote"]["applied"], json::array({"1"})) << r.out;
        EXPECT_FALSE(a["remote"]["decisionStored"]);
    }
}

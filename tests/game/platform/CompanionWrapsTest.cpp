// The game's side of the companion: what each wrapper sends, and that a missing companion
// never stops the game (shares excepted).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "SceneTestKit.h"
#include "core/Constants.h"
#include "core/Logs.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/DataEvents.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "platform-sim/Companion.h"
#include "platform/LocalNotificationWrap.h"
#include "platform/SDKManager.h"
#include "platform/SDKUtilsWrap.h"
#include "platform/ShareWrap.h"

using nlohmann::json;

namespace {

// Calls the game's static wrappers and then reads what the simulated companion recorded: events,
// notifications, shares, opened links, the clipboard and the queries asked. The wrappers and the
// companion keep static state, so SetUp resets both and points the data folder at a fresh place
// before each test. makeReceiver adds the SDKManager node, which binds the companion handle; tests
// with their own Settings call configure before it. Notifications and shares are also sent without
// a receiver. Query answers need frames to pass, or are handed straight to
// SDKManager::onAfterQuery.
class CompanionWraps : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::paths::setDataDir(testing_support::freshTempDir("wraps").string());
        engine::Preferences::reload();
        engine::companion::reset();
        game::SDKUtilsWrap::resetForTests();
        game::LocalNotificationWrap::resetForTests();
        game::ShareWrap::resetForTests();
        game::CashUtil::resetForTests();
    }
    void TearDown() override {
        // The hooks and the error reporter are static, so they would still be in place for the
        // next test if they were not emptied here.
        game::DataEvents::setAnalyticsHook({});
        game::DataEvents::setQueryHook({});
        game::Logs::errorReporter = {};
        engine::companion::reset();
        SceneTest::TearDown();
    }
    // The receiver as the game's first scene has it.
    static void makeReceiver() { engine::Node::create(game::SDKManager::NodeName)->addComponent<game::SDKManager>(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(CompanionWraps, EventParametersKeepTheirOrderAndNoneGiveAnEmptyObject) {
    using P = game::SDKUtilsWrap::EventParams;
    EXPECT_EQ(game::SDKUtilsWrap::ParamsToJson({}), "{}");
    // Pairs are written in the order given, not sorted by key: "from" stays ahead of "adsource".
    EXPECT_EQ(game::SDKUtilsWrap::ParamsToJson(P{{"from", "respawn"}, {"adsource", "Mopub"}}),
              R"({"from":"respawn","adsource":"Mopub"})");
    EXPECT_EQ(game::SDKUtilsWrap::ParamsToJson(P{{"result", "say \"hi\"\\"}}), R"({"result":"say \"hi\"\\"})");

    makeReceiver();
    game::SDKUtilsWrap::SdkLogEvent("ad_iad_noad", game::Constants::emptyDic);
    // SdkLogError takes plain text and puts it under "result", giving an event of the same shape
    // as the one before it.
    game::SDKUtilsWrap::SdkLogError("logerror", "boom");
    const auto& events = engine::companion::analytics();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].dump(), R"({"name":"ad_iad_noad","params":{}})");
    EXPECT_EQ(events[1].dump(), R"({"name":"logerror","params":{"result":"boom"}})");
}

TEST_F(CompanionWraps, NotificationRequestsEscapeTheirTextsAndNumberFromTen) {
    EXPECT_EQ(game::LocalNotificationWrap::RequestJson(10, 86400, "Zestwick", "Come \"back\"\n\\now"),
              R"({"id":10,"time":86400,"title":"Zestwick","message":"Come \"back\"\n\\now"})");
    // The short form takes its id from cid and moves it on: three sends use 10, 11 and 12 and
    // leave cid at 13. The send with an explicit 99 does not touch the counter, which is why 13 is
    // still expected after it.
    for (int i = 0; i < 3; ++i) game::LocalNotificationWrap::SendNotification(60, "t", "say \"hi\"");
    game::LocalNotificationWrap::SendNotification(99, 5, "direct", "m");
    const auto& notes = engine::companion::notifications();
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].id, 10);
    EXPECT_EQ(notes[2].id, 12);
    EXPECT_EQ(notes[3].id, 99);
    EXPECT_EQ(notes[0].message, "say \"hi\"") << "the text arrives whole";
    EXPECT_EQ(game::LocalNotificationWrap::cid, 13);
    game::LocalNotificationWrap::CancelAllNotifications();
    for (const auto& n : engine::companion::notifications()) EXPECT_TRUE(n.cancelled);
}

TEST_F(CompanionWraps, WithoutACompanionEverythingButSharingCarriesOnQuietly) {
    engine::companion::Settings off;
    off.available = false;
    // Configured before makeReceiver, because the binding is tried when the receiver is added and
    // has to find the companion already gone.
    engine::companion::configure(off);
    makeReceiver();  // binding fails: no handle
    EXPECT_FALSE(game::SDKUtilsWrap::sdkHandleClass.has_value());
    EXPECT_EQ(game::SDKUtilsWrap::userUUID, std::string());
    game::SDKUtilsWrap::SdkLogEvent("def_ori", game::Constants::emptyDic);
    game::SDKUtilsWrap::launchComment();
    game::SDKUtilsWrap::GetQuery();
    game::LocalNotificationWrap::SendNotification(86400, "t", "m");
    game::LocalNotificationWrap::CancelAllNotifications();
    game::Logs::Error("reported nowhere");
    EXPECT_TRUE(engine::companion::analytics().empty());
    EXPECT_TRUE(engine::companion::notifications().empty());
    EXPECT_EQ(engine::companion::queriesAsked(), 0);
    EXPECT_EQ(game::LocalNotificationWrap::cid, 11) << "the id moves on even when the send fails";

    game::ShareObject share;
    share.type = game::ShareObject::ShareType::Text;
    share.text = "hi";
    // Sharing is the exception: the wrapper lets the companion's error out, so its caller has to
    // deal with it.
    EXPECT_THROW(game::ShareWrap::ShareCommon(share), engine::companion::CompanionUnavailable);
}

TEST_F(CompanionWraps, SharesReachTheCompanionAndTheClipboard) {
    game::ShareObject link;
    link.type = game::ShareObject::ShareType::URL;
    link.url = "https://store.example/app";
    link.text = "Use my code ABCD2345";
    game::ShareWrap::ShareCommon(link);
    game::ShareObject picture;
    picture.type = game::ShareObject::ShareType::Image;
    picture.imageData = std::vector<uint8_t>(12, 7);
    game::ShareWrap::ShareCommon(picture);

    const auto& shares = engine::companion::shares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].kind, "url");
    EXPECT_EQ(shares[0].title, "Share");
    EXPECT_EQ(shares[0].imageBytes, 0) << "a link without an image passes length 0";
    EXPECT_EQ(shares[1].imageBytes, 12);
    // The picture was shared last, yet the clipboard still holds the link's text, a line break and
    // its address, so an image share leaves the clipboard alone.
    EXPECT_EQ(engine::companion::clipboard(), "Use my code ABCD2345\nhttps://store.example/app");
    EXPECT_EQ(shares[0].file, "") << "a share without a file carries none";
    EXPECT_EQ(game::ShareObject::TypeName(static_cast<game::ShareObject::ShareType>(7)), "7");
}

TEST_F(CompanionWraps, ATextOrLinkShareCarriesItsFileToTheCompanionAndTheClipboardsLastLine) {
    struct Case {
        game::ShareObject::ShareType type;
        std::string kind, clipboard;
    };
    // The space in the name has to survive the trip: the path is compared whole, in the record and
    // as the clipboard's last line.
    const std::string file = "/videos/Zestwick/2026-12-25 10-00-00.mp4";
    for (const Case& c :
         {Case{game::ShareObject::ShareType::Text, "text", "My run\n" + file},
          Case{game::ShareObject::ShareType::URL, "url", "My run\nhttps://store.example/app\n" + file}}) {
        // Cleared for each case, so size 1 and index 0 below refer to this share alone.
        engine::companion::reset();
        game::ShareObject share;
        share.type = c.type;
        share.text = "My run";
        if (c.type == game::ShareObject::ShareType::URL) share.url = "https://store.example/app";
        share.filePath = file;
        game::ShareWrap::ShareCommon(share);
        const auto& shares = engine::companion::shares();
        ASSERT_EQ(shares.size(), 1u) << c.kind;
        EXPECT_EQ(shares[0].kind, c.kind);
        EXPECT_EQ(shares[0].text, "My run") << "the text stays as it was given";
        EXPECT_EQ(shares[0].file, file);
        EXPECT_EQ(engine::companion::clipboard(), c.clipboard);
    }
}

TEST_F(CompanionWraps, RatingOpensTheStorePageOnlyAsARecordWhenLinksAreNotOpened) {
    engine::companion::Settings s;
    s.storeLink = "https://store.example/app";
    engine::companion::configure(s);
    makeReceiver();
    game::SDKUtilsWrap::launchComment();
    EXPECT_EQ(engine::companion::openedUrls(), std::vector<std::string>{"https://store.example/app"});
}

TEST_F(CompanionWraps, ImageShareWithoutAnImageIsACallerError) {
    game::ShareObject picture;
    picture.type = game::ShareObject::ShareType::Image;
    // EXPECT_DEATH runs the call in a child process, so its abort does not end the test program;
    // the given text must turn up in what the child writes to stderr.
    EXPECT_DEATH(game::ShareWrap::ShareCommon(picture), "needs imageData");
}

TEST_F(CompanionWraps, QueryAnswersArriveOnLaterFramesAtTheReceiver) {
    engine::companion::Settings s;
    s.queryAnswer = "granted";
    s.queryDelaySeconds = 0.5;
    engine::companion::configure(s);
    makeReceiver();
    game::CashUtil::initCashOpen();  // nothing recorded: asks the companion
    EXPECT_EQ(engine::companion::queriesAsked(), 1);
    // At 60 frames a second, 20 frames are about 0.33 s, short of the 0.5 s delay; 20 more make
    // about 0.67 s, by which time the answer has come.
    frames(20);
    EXPECT_FALSE(game::CashUtil::hasRecord()) << "not before its delay";
    frames(20);
    EXPECT_TRUE(game::CashUtil::hasRecord());
    EXPECT_FALSE(game::CashUtil::isCashOpen()) << "the recorded decision is always the closed one";
    EXPECT_TRUE(game::CashUtil::isInited());
    ASSERT_EQ(engine::companion::analytics().size(), 1u);
    EXPECT_EQ(engine::companion::analytics()[0]["name"], "def_ori");
}

TEST_F(CompanionWraps, TheLateAnswerCountsOnlyAfterTheSwitchWasReadClosed) {
    makeReceiver();
    game::SDKManager::onAfterQuery("x");
    EXPECT_FALSE(game::CashUtil::hasRecord()) << "switch not read yet: ignored";
    // A stored false counts as a decision already made, so initCashOpen reads the switch as
    // closed. The answer that follows then only completes the start: isInited turns true and no
    // def_ori event is sent.
    game::CodePlayerPrefs::Set(game::StoredKeys::userCashOpen, false);
    game::CashUtil::initCashOpen();
    game::SDKManager::onAfterQuery("");
    EXPECT_TRUE(game::CashUtil::isInited());
    EXPECT_TRUE(engine::companion::analytics().empty()) << "a decision existed: no first-decision event";
}

TEST_F(CompanionWraps, TheDeviceIdIsMadeOnceAndKept) {
    makeReceiver();
    const std::string id = *game::SDKUtilsWrap::userUUID;
    // 36 characters is the usual text form of a UUID: 32 hex digits and four hyphens.
    EXPECT_EQ(id.size(), 36u);
    // Resets the simulated companion but leaves the data folder, so a matching id must have been
    // stored and not made again.
    engine::companion::reset();
    EXPECT_EQ(engine::companion::deviceId(), id) << "read back from the data folder";
}

}  // namespace

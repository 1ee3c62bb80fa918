// Headless scenarios of the screens' finish, as a player finds it: rows of buttons centred over
// the buttons that show, with the cash feature closed as on a new install and open; the wallet
// reached from the playing screen and the knife collection; "No, thanks" on the payment notice
// closing it where it is tapped; the record button under the dialogs and child windows; the M
// key and the settings' sound switch agreeing, with a note; a button that cannot do its job
// saying so; the invite refusals in the player's language; the patterned background covering
// the menu and the playing screen from a 3:4 tablet to a 9:21 phone; the cash tip's panel
// closing up where its extra button is hidden; the German captions and rating message; the
// new-best badge popping in from small; the badge's text and the invite link inside their boxes;
// the knife collection's coin counter hiding the score of the game over under it.
// Taps go to the design coordinates of a part's box in the state dump, as a finger would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "ScreenScenario.h"
#include "SeedStore.h"

namespace {

using nlohmann::json;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;
using testing_support::Picture;
using testing_support::readPicture;
using testing_support::ScreenScenario;

const std::map<std::string, std::string> kCashOpen = {{"userCashSaveKey", "31"},
                                                      {"userCashOpenSaveKey", "1"}};

// Three bounces off the knife stuck at the bottom of the first level: the fail screen.
const std::string kToTheFailScreen =
    "wait 11\nclick MainMenuWindow StartGame\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\n";
const std::map<int, std::string> kBounceRecords = {{1, levelRecord(5, kStillBoard, "\"knifes\":[180]")}};

class ScreenFinish : public ScreenScenario {
protected:
    void SetUp() override {
        ScreenScenario::SetUp();
        // English unless a test asks for another language: the device follows the locale.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
        ::setenv("LANG", "en_US.UTF-8", 1);
    }
    void seedStore(const std::map<std::string, std::string>& entries) {
        testing_support::seedStore(run.data(), entries);
    }
    static const json& box(const json& d, const std::string& section, const std::string& part) {
        const json& parts = d[section];
        if (!parts.contains(part)) throw std::runtime_error("no " + section + " entry " + part);
        return parts[part]["box"];
    }
    static float centreX(const json& b) { return b[0].get<float>() + b[2].get<float>() / 2; }
    // A click at the centre of a part's box, as the dump `d` has it.
    static std::string tapAt(const json& d, const std::string& section, const std::string& part) {
        const json& b = box(d, section, part);
        return "click " + std::to_string(int(centreX(b))) + " " +
               std::to_string(int(b[1].get<float>() + b[3].get<float>() / 2)) + "\n";
    }
    // The middle of the span the named buttons cover, from their boxes.
    static float rowCentre(const json& d, const std::string& row,
                           std::initializer_list<const char*> buttons) {
        float left = 1e9f, right = -1e9f;
        for (const char* b : buttons) {
            const json& bx = box(d, "images", row + b);
            left = std::min(left, bx[0].get<float>());
            right = std::max(right, bx[0].get<float>() + bx[2].get<float>());
        }
        return (left + right) / 2;
    }
};

TEST_F(ScreenFinish, RowsOfButtonsCentreOverTheButtonsThatShow) {
    // Three bounces off the knife stuck at the bottom, then no continue: the game-over panel.
    const std::string script =
        "wait 11\n" + dump("menu") + shot("row-menu") +
        "click MainMenuWindow StartGame\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\n" +
        "click GameFailWindow callNoRespawn\nwait 1.5\n" + dump("over") + shot("row-over");
    const std::map<int, std::string> records = {{1, levelRecord(5, kStillBoard, "\"knifes\":[180]")}};
    const std::string menu = "MainMenuWindow/Normal/Buttons/", over = "GameFailWindow/Over/Panel/Buttons/";
    struct Case {
        bool cashOpen;
        std::initializer_list<const char*> menuRow, overRow;
    };
    const Case cases[] = {
        {false, {"Choose", "Wheel", "Invite"}, {"Settings", "Choose", "Wheel"}},
        {true, {"Choose", "Wheel", "Invite", "Wallet", "Rank"}, {"Settings", "Choose", "Wallet", "Wheel"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cashOpen ? "cash open" : "cash closed");
        std::filesystem::remove_all(run.data());
        if (c.cashOpen) seedStore(kCashOpen);
        play(script, records);
        const json m = state("menu"), o = state("over");
        ASSERT_EQ(m["cashOpen"], c.cashOpen);
        EXPECT_NEAR(rowCentre(m, menu, c.menuRow), 360, 0.5f);
        EXPECT_EQ(m["images"].contains(menu + "Wallet"), c.cashOpen);
        ASSERT_TRUE(o["fail"]["over"]) << o["windows"];
        EXPECT_NEAR(rowCentre(o, over, c.overRow), 360, 0.5f);
        EXPECT_EQ(o["images"].contains(over + "Wallet"), c.cashOpen);
    }
}

TEST_F(ScreenFinish, TheCashPillOpensTheWalletOnThePlayingScreenAndInTheCollection) {
    seedStore(kCashOpen);
    // Where the pills are comes from a first run; the second taps them.
    const std::string toPlay = kThroughTheMenu + "wait 0.5\n";
    const std::string toCollection = "wait 11\nclick MainMenuWindow openChooseWindow\nwait 0.8\n";
    play(toPlay + dump("hud") + "quit\n");
    const json hud = state("hud");
    play(toPlay + tapAt(hud, "images", "GameMainWindow/CashBox") + "wait 0.6\n" + dump("wallet") +
         shot("hud-wallet"));
    EXPECT_EQ(state("wallet")["windows"].back(), "CashWindow") << state("wallet")["windows"];

    play(toCollection + dump("collection") + "quit\n");
    const json collection = state("collection");
    play(toCollection + tapAt(collection, "images", "ChooseSetsWindow/CashBox") + "wait 0.6\n" +
         dump("wallet2"));
    EXPECT_EQ(state("wallet2")["windows"].back(), "CashWindow") << state("wallet2")["windows"];
}

TEST_F(ScreenFinish, NoThanksOnThePaymentNoticeClosesItWhereItIsTapped) {
    seedStore({{"userCashSaveKey", "5"}});
    const std::string open = "wait 1\nshow CashGetTipWindow 0.25\nwait 0.6\n";
    play(open + dump("notice") + "quit\n");
    const json notice = state("notice");
    play(open + tapAt(notice, "texts", "CashGetTipWindow/Panel/NoThanks") + "wait 0.6\n" + dump("closed"));
    EXPECT_EQ(state("closed")["windows"], json::array({"MainMenuWindow"}));
    EXPECT_NEAR(state("closed")["cash"].get<float>(), 5.0f, 1e-4);
}

TEST_F(ScreenFinish, TheRecordButtonStaysUnderTheChildWindowsAndDialogs) {
    // On the playing screen the button floats over it; the settings, opened later, cover it,
    // and so does a dialog that was open before the button came.
    play(kThroughTheMenu + "wait 0.5\n" + dump("playing") + "show SettingsWindow\nwait 0.5\n" +
         dump("settings") + shot("record-under-settings"));
    const json playing = state("playing"), settings = state("settings");
    ASSERT_EQ(playing["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
    EXPECT_EQ(settings["windows"], json::array({"GameMainWindow", "ReplayButtonWindow", "SettingsWindow"}));
}

TEST_F(ScreenFinish, TheMKeyAndTheSoundSwitchAlwaysAgreeAndTheKeySaysWhatItDid) {
    play("wait 11\nclick MainMenuWindow openSettings\nwait 0.6\n" + dump("before") + "key M\nwait 0.1\n" +
         dump("off") + shot("m-key-off") + "key M\nwait 0.1\n" + dump("on") + "wait 2\n" + dump("later") +
         "click SettingsWindow changeSound\nwait 0.1\n" + dump("switched"));
    const json before = state("before"), off = state("off"), on = state("on"), later = state("later");
    EXPECT_TRUE(before["settings"]["sound"]);
    EXPECT_FALSE(off["settings"]["sound"]);
    EXPECT_TRUE(off["settings"]["soundOff"]);
    EXPECT_EQ(off["note"], "Sound off");
    EXPECT_EQ(off["audio"]["musicVolume"], 0.0);
    EXPECT_TRUE(on["settings"]["sound"]);
    EXPECT_EQ(on["note"], "Sound on");
    // The note goes after a moment; the switch itself needs no note.
    EXPECT_TRUE(later["note"].is_null());
    EXPECT_FALSE(state("switched")["settings"]["sound"]);
    EXPECT_TRUE(state("switched")["note"].is_null());
}

TEST_F(ScreenFinish, AButtonThatCannotDoItsJobSaysSo) {
    // A new player has no coins for the 100-coin unlock.
    play(
        "wait 11\nclick MainMenuWindow openChooseWindow\nwait 0.8\nclick ChooseSetsWindow "
        "callUnlockCoin\nwait 0.1\n" +
        dump("poor") + shot("not-enough-coins"));
    const json poor = state("poor");
    EXPECT_EQ(poor["note"], "Not enough coins");
    EXPECT_EQ(poor["coins"], 0);
}

TEST_F(ScreenFinish, TheInviteRefusalsSpeakThePlayersLanguage) {
    struct Case {
        const char* locale;
        const char* wrong;
    };
    const Case cases[] = {{"en_US.UTF-8", "Please enter the correct Reward Code"},
                          {"de_DE.UTF-8", "Bitte gib den richtigen Prämiencode ein"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LANG", c.locale, 1);
        std::filesystem::remove_all(run.data());
        play("wait 11\nshow InviteWindow\nwait 0.6\nclick InviteWindow callGet\nwait 0.6\n" +
             dump("refused"));
        EXPECT_EQ(state("refused")["labels"].value("DialogWindow/labelMsg", ""), c.wrong);
    }
}

TEST_F(ScreenFinish, TheBackgroundCoversTheWholeScreenAtEveryAspect) {
    // The dump's background box and the screen's frame are both in design units.
    const auto covers = [](const json& d) {
        const json &b = d["background"]["box"], &f = d["layout"]["screen"]["frame"];
        const float slack = 0.5f;
        return b[0].get<float>() <= f[0].get<float>() + slack &&
               b[1].get<float>() <= f[1].get<float>() + slack &&
               b[0].get<float>() + b[2].get<float>() >= f[0].get<float>() + f[2].get<float>() - slack &&
               b[1].get<float>() + b[3].get<float>() >= f[1].get<float>() + f[3].get<float>() - slack;
    };
    for (const char* size : {"720x1280", "1080x2160", "1170x2532", "1536x2048"}) {
        SCOPED_TRACE(size);
        std::filesystem::remove_all(run.data());
        const std::string at(size);
        std::string script = "wait 11\n";
        script += dump("menu") + shot("bg-menu-" + at);
        script += "click MainMenuWindow StartGame\nwait 1\n";
        const std::string playing = (run.dir / ("playing-" + at + ".png")).string();
        script += dump("playing") + "shot " + playing + "\n" + shot("bg-playing-" + at);
        play(script, {}, testing_support::kNoAds + " --size " + at);
        for (const char* name : {"menu", "playing"}) {
            const json d = state(name);
            EXPECT_TRUE(covers(d)) << name << ": " << d["background"] << " on " << d["layout"]["screen"];
            // No bars: the canvas, and with it every dim and edge-anchored part, is the screen.
            const json &f = d["layout"]["screen"]["frame"], &c = d["layout"]["screen"]["canvas"];
            EXPECT_NEAR(f[0].get<float>(), 0, 0.5f) << name;
            EXPECT_NEAR(f[2].get<float>(), c[0].get<float>(), 0.5f) << name;
        }
        // Nor drawn ones: the picture reaches both sides.
        const Picture p = readPicture(playing);
        ASSERT_GT(p.w, 0) << IMG_GetError();
        for (int x : {0, p.w - 1}) {
            int brightest = 0;
            for (int y = 0; y < p.h; y += 8) brightest = std::max(brightest, p.grey(x, y));
            EXPECT_GT(brightest, 20) << "a black bar at x=" << x;
        }
    }
}

TEST_F(ScreenFinish, TheCashTipsPanelClosesUpWithoutItsExtraButton) {
    // Cash closed: the tip never offers the extra payment.
    seedStore({{"userCashSaveKey", "1"}});
    play("wait 1\nshow CashTipWindow\nwait 0.6\n" + dump("tip") + shot("cash-tip-no-extra"));
    const json tip = state("tip");
    ASSERT_FALSE(tip["cashTip"]["extra"]);
    const json &amount = box(tip, "images", "CashTipWindow/Panel/Box"),
               &go = box(tip, "images", "CashTipWindow/Panel/Continue"),
               &panel = box(tip, "images", "CashTipWindow/Panel");
    const float gap = go[1].get<float>() - (amount[1].get<float>() + amount[3].get<float>());
    EXPECT_GT(gap, 10.0f);
    EXPECT_LT(gap, 60.0f) << "empty panel between the balance and Continue";
    const float below =
        panel[1].get<float>() + panel[3].get<float>() - (go[1].get<float>() + go[3].get<float>());
    EXPECT_LT(below, 80.0f);
}

TEST_F(ScreenFinish, TheGermanSkipAndContinueDifferAndTheRatingMessageBreaksOnce) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // The fail screen over the playing screen: the level's skip caption shows behind the revive.
    play(kToTheFailScreen + dump("fail") + shot("de-fail"), kBounceRecords);
    const json texts = state("fail")["layout"]["texts"];
    ASSERT_TRUE(texts.contains("GameMainWindow/PassLevel/Caption")) << texts;
    ASSERT_TRUE(texts.contains("GameFailWindow/Continue/Panel/Revive/Label")) << texts;
    EXPECT_NE(texts["GameMainWindow/PassLevel/Caption"]["text"],
              texts["GameFailWindow/Continue/Panel/Revive/Label"]["text"]);

    play("wait 1\nshow GameRateWindow\nwait 0.6\n" + dump("rate") + shot("de-rate"));
    const json message = state("rate")["layout"]["texts"]["GameRateWindow/Panel/Message"];
    EXPECT_EQ(message["lines"], 2) << message["text"];
    EXPECT_LE(message["need"][0].get<float>(), message["size"][0].get<float>());
    EXPECT_LE(message["need"][1].get<float>(), message["size"][1].get<float>());
}

TEST_F(ScreenFinish, TheNewBestBadgePopsInFromSmallAndItsTextFits) {
    // A first game always ends on a new best. A dump every frame after "no continue" finds the
    // first frame that shows the badge.
    std::string frames;
    for (int i = 0; i < 60; ++i) {
        frames += "wait 0.016\n";
        frames += dump("frame" + std::to_string(i));
    }
    play(kToTheFailScreen + "click GameFailWindow callNoRespawn\nwait 0.1\n" + frames + "wait 1\n" +
             dump("over") + shot("new-best"),
         kBounceRecords);
    const std::string badge = "GameFailWindow/Over/Panel/NewBest";
    int first = -1;
    for (int i = 0; i < 60 && first < 0; ++i) {
        const json d = state("frame" + std::to_string(i));
        if (!d["images"].contains(badge)) continue;
        first = i;
        // The pop-in starts at 0.3 of the full size (about 170 units across, turned).
        EXPECT_LT(box(d, "images", badge)[2].get<float>(), 80.0f) << "frame " << i;
    }
    ASSERT_GE(first, 0) << "the badge never showed";
    const json label = state("over")["layout"]["texts"][badge + "/Label"];
    EXPECT_LE(label["need"][0].get<float>(), label["size"][0].get<float>()) << label;
}

TEST_F(ScreenFinish, TheInviteLinkFitsItsBox) {
    play("wait 11\nshow InviteWindow\nwait 0.6\n" + dump("invite") + shot("invite-link"));
    const json link = state("invite")["layout"]["texts"]["InviteWindow/Panel/LinkBox/Link"];
    ASSERT_FALSE(link.is_null());
    EXPECT_LE(link["need"][0].get<float>(), link["size"][0].get<float>()) << link;
}

// Opened over the game over of a 100-point run, the knife collection's coin counter sits where
// the playing screen's score is: the score must not show through it. Between the coin and the
// count the counter is one flat colour.
TEST_F(ScreenFinish, TheCollectionsCoinCounterHidesTheScoreBehindIt) {
    std::map<int, std::string> records;
    std::string script = kThroughTheMenu;
    for (int level = 1; level <= 20; ++level) {
        records[level] = levelRecord(5, "[[360, 1, 1]]");
        for (int i = 0; i < 5; ++i) script += "tap\nwait 0.35\n";
        script += "wait 2\n";
    }
    records[21] = levelRecord(5, kStillBoard, "\"knifes\":[180]");
    const std::string picture = (run.dir / "collection.png").string();
    play(script + "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\nclick GameFailWindow callNoRespawn\nwait 0.5\n" +
             "click GameRateWindow callClose\nwait 0.5\nclick GameFailWindow openChooseWindow\nwait 1\n" +
             dump("collection") + "shot " + picture + "\n" + shot("collection-over-score"),
         records, testing_support::kNoRemote);
    const json d = state("collection");
    ASSERT_EQ(d["game"]["score"], 100);
    ASSERT_EQ(d["windows"].back(), "ChooseSetsWindow");
    // Design units are pixels at 720x1280.
    const json &icon = box(d, "images", "ChooseSetsWindow/CoinBox/Icon"),
               &pill = box(d, "images", "ChooseSetsWindow/CoinBox");
    const int x0 = icon[0].get<int>() + icon[2].get<int>() + 4, x1 = x0 + 70;
    const int y0 = pill[1].get<int>() + 8, y1 = pill[1].get<int>() + pill[3].get<int>() - 8;
    const Picture p = readPicture(picture);
    ASSERT_GT(p.w, 0) << IMG_GetError();
    int lo = 255, hi = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) lo = std::min(lo, p.grey(x, y)), hi = std::max(hi, p.grey(x, y));
    EXPECT_LE(hi - lo, 3) << "the score shows through the counter between x=" << x0 << " and " << x1;
}

}  // namespace

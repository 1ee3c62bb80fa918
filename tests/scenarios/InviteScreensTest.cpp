// Headless scenarios of the invite screen and the invite-code prompt: the checks of a typed
// code in their order, the daily limit by local day, the rewards over eleven codes, the
// prompt's shorter rules, and two installs rewarding each other. Every check's table of cases,
// the balance cap among them, is the InviteRedeem model's test (tests/game/data). Codes are
// typed through the real input field (`click InviteWindow input`, then `type`); genuine codes
// come from `zestwick-tool code new`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenScenario.h"
#include "SeedStore.h"

namespace {

using nlohmann::json;
using testing_support::newRewardCode;
using testing_support::runProgram;
using testing_support::ScreenScenario;

// The four refusal texts as the dialog must show them, compared whole, so a changed character in
// the game's wording fails these tests.
const std::string kWrong = "Please enter the correct Reward Code";
const std::string kOwn = "Can't enter the code of yourself";
const std::string kRepeated = "You have got rewards from this friend";
const std::string kTooMany = "You have enter too many codes. Please retry tomorrow";
// Stored as the player's own code by seedOwnCode, so a test knows in advance which code counts as
// "yourself".
const std::string kOwnCode = "H772NJ57";
// Moves the script's clock ahead by 24 hours (86400 seconds), which takes the local day number up
// by one.
constexpr const char* kDay = "clock +86400\n";

// The static helpers only return script text; nothing runs until a test hands the joined script to
// play(). A test therefore builds its whole story first and reads the dumps afterwards.
class InviteScreens : public ScreenScenario {
protected:
    // The menu's invite button, as a player opens the screen.
    static std::string openInvite() { return "wait 11\nclick MainMenuWindow openInviteWindow\nwait 0.5\n"; }
    // Types a code and presses redeem; a refusal's dialog is read and closed by the caller.
    static std::string enter(const std::string& code) {
        // The closing wait gives the notice or dialog time to open before the caller dumps or
        // dismisses it.
        return "click InviteWindow input\ntype " + code + "\nclick InviteWindow callGet\nwait 0.3\n";
    }
    // Dismisses whatever the last entry opened: the payment notice or the message dialog.
    static std::string dismissNotice() { return "click CashGetTipWindow callClose\nwait 0.4\n"; }
    // Must match the outcome of the entry before it: a refusal opens DialogWindow, a payment opens
    // CashGetTipWindow, and each has its own close handler.
    static std::string dismissDialog() { return "click DialogWindow callOk\nwait 0.1\n"; }
    // A code of the right length that the tool refuses. It takes a genuine code and swaps the last
    // character until verification fails, so only the genuineness check can turn it down.
    static std::string notGenuine() {
        std::string code = newRewardCode();
        for (char c : std::string("ABCDEFGHJK")) {
            code.back() = c;
            if (runProgram("zestwick-tool", "code verify " + code).status != 0) return code;
        }
        // ADD_FAILURE marks the test failed but does not leave the function, so a string still has
        // to be returned.
        ADD_FAILURE() << "no refused variant of " << code;
        return code;
    }
    // Call before play(), since the program has to find the store when it starts. Entries in
    // `more` are written along with the own code, but a User_Invite_Id among them is overwritten.
    void seedOwnCode(std::map<std::string, std::string> more = {}) {
        more["User_Invite_Id"] = kOwnCode;
        testing_support::seedStore(run.data(), more);
    }
};

TEST_F(InviteScreens, ATypedCodeIsCheckedForLengthOwnCodeRepeatAndGenuinenessInThatOrder) {
    seedOwnCode();
    const std::string friendCode = newRewardCode();
    const std::string bad = notGenuine();
    struct Step {
        std::string typed;
        std::string message;  // empty: paid
    };
    // The order matters: the friend's code must be paid in the fifth step for the sixth to be a
    // repeat. The first two steps bracket the valid length of eight with seven and nine
    // characters.
    const std::vector<Step> steps = {
        {friendCode.substr(0, 7), kWrong},
        {friendCode + "A", kWrong},
        {"h772nj57", kOwn},  // the own code in lower case
        {bad, kWrong},
        {friendCode, ""},
        {friendCode, kRepeated},
    };
    std::string script = openInvite();
    for (size_t i = 0; i < steps.size(); ++i) {
        // The dump comes before the dismissal, so each step's state still has its notice or dialog
        // on top.
        script += enter(steps[i].typed) + dump("step" + std::to_string(i));
        script += steps[i].message.empty() ? dismissNotice() : dismissDialog();
    }
    play(script);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].typed);
        const json d = state("step" + std::to_string(i));
        const json& inv = d["invite"];
        EXPECT_EQ(inv["window"]["input"], "") << "the input is cleared every time";
        if (steps[i].message.empty()) {
            EXPECT_EQ(d["windows"].back(), "CashGetTipWindow");
            EXPECT_EQ(d["cashGet"]["labelCash"], "$1.00");
            // Exactly one entry after four refusals: neither the shortened, the lengthened, the
            // own nor the bad code was recorded.
            EXPECT_EQ(inv["entered"], json::array({friendCode}));
        } else {
            EXPECT_EQ(d["windows"].back(), "DialogWindow");
            EXPECT_EQ(inv["dialog"], steps[i].message);
            EXPECT_EQ(d["labels"]["DialogWindow/labelMsg"], steps[i].message);
        }
    }
    // Refusals count towards nothing: one reward, one accepted code today.
    const json last = state("step5");
    EXPECT_EQ(last["invite"]["rewardCount"], 1);
    EXPECT_EQ(last["invite"]["today"], 1);
    EXPECT_FLOAT_EQ(last["cash"].get<float>(), 1.0f);
}

// Bytes that are not UTF-8 (a paste of binary junk) never reach the input field: the dump
// still writes, the code typed around them pays once, and the list of redeemed codes stays
// readable, so the same code typed again is refused.
TEST_F(InviteScreens, BytesThatAreNotTextNeverEnterTheCodeBoxOrTheStore) {
    seedOwnCode();
    const std::string friendCode = newRewardCode();
    const std::string junk = friendCode.substr(0, 3) + "\xff\xc3" + friendCode.substr(3) + "\xed\xa0\x80";
    std::string script = openInvite() + "click InviteWindow input\ntype " + junk + "\n" + dump("typed");
    script += "click InviteWindow callGet\nwait 0.3\n" + dump("paid") + dismissNotice();
    script += enter(friendCode) + dump("again");
    play(script);
    EXPECT_EQ(state("typed")["invite"]["window"]["input"], friendCode);
    EXPECT_EQ(state("paid")["windows"].back(), "CashGetTipWindow");
    const json again = state("again");
    EXPECT_EQ(again["invite"]["dialog"], kRepeated);
    EXPECT_EQ(again["invite"]["entered"], json::array({friendCode}));
    EXPECT_FLOAT_EQ(again["cash"].get<float>(), 1.0f);
}

// The same sixth code is used on both days. Had the refusal recorded it, the next day would answer
// with the repeat message instead of paying.
TEST_F(InviteScreens, TheSixthValidCodeOfADayIsRefusedAndPaysTheNextDay) {
    seedOwnCode();
    std::vector<std::string> codes;
    for (int i = 0; i < 6; ++i) codes.push_back(newRewardCode());
    std::string script = openInvite();
    for (int i = 0; i < 5; ++i) script += enter(codes[i]) + dismissNotice();
    script += enter(codes[5]) + dump("sixth") + shot("invite-daily-limit") + dismissDialog();
    // The invite screen stays open across the change of day, so the limit has to be judged at each
    // entry and not just when the screen opens.
    script += kDay + enter(codes[5]) + dump("nextDay");
    play(script);
    const json sixth = state("sixth"), next = state("nextDay");
    EXPECT_EQ(sixth["invite"]["dialog"], kTooMany);
    EXPECT_EQ(sixth["invite"]["today"], 5);
    EXPECT_FLOAT_EQ(sixth["cash"].get<float>(), 5.0f);
    EXPECT_EQ(sixth["invite"]["entered"].size(), 5u);
    EXPECT_EQ(next["windows"].back(), "CashGetTipWindow");
    EXPECT_FLOAT_EQ(next["cash"].get<float>(), 6.0f);
    EXPECT_EQ(next["invite"]["today"], 1);
    EXPECT_EQ(next["invite"]["todayDay"], sixth["invite"]["todayDay"].get<int>() + 1);
}

TEST_F(InviteScreens, TenRewardsPayADollarEachAndTheEleventhPaysTenCents) {
    seedOwnCode();
    std::string script = openInvite();
    for (int i = 0; i < 11; ++i) {
        // Five codes are accepted a day, so the day moves on before the sixth and the eleventh:
        // indices 0-4, 5-9 and 10 fall on three days.
        if (i == 5 || i == 10) script += kDay;
        script += enter(newRewardCode()) + dump("reward" + std::to_string(i)) + dismissNotice();
    }
    play(script);
    // Dump names count from zero, so reward8 is the ninth reward.
    const json ninth = state("reward8"), tenth = state("reward9"), eleventh = state("reward10");
    EXPECT_EQ(ninth["invite"]["window"]["labelGetDes"],
              "Enter friends' Reward Code to get <color=#FFD200>$1.00</color>");
    EXPECT_EQ(tenth["cashGet"]["labelCash"], "$1.00");
    EXPECT_FLOAT_EQ(tenth["cash"].get<float>(), 10.0f);
    // After the tenth the offer drops.
    EXPECT_EQ(tenth["invite"]["window"]["labelGetDes"],
              "Enter friends' Reward Code to get <color=#FFD200>$0.10</color>");
    // The drawn label carries the text without its colour tags, unlike the window's own string
    // above.
    EXPECT_EQ(tenth["labels"]["InviteWindow/labelGetDes"], "Enter friends' Reward Code to get $0.10");
    EXPECT_EQ(eleventh["cashGet"]["labelCash"], "$0.10");
    // Ten dollars and ten cents; a tolerance is used because 0.10 has no exact float value.
    EXPECT_NEAR(eleventh["cash"].get<float>(), 10.1f, 1e-4);
    EXPECT_EQ(eleventh["invite"]["rewardCount"], 11);
}

TEST_F(InviteScreens, ThePromptPaysAgainForACodeRedeemedOnTheInviteScreenAndResetsTheCount) {
    // Starting from 3 makes the reset visible: counting both payments on top would give 5, while 1
    // is expected at the end.
    seedOwnCode({{"InviteRewardCount", "3"}});
    const std::string code = newRewardCode();
    // The invite screen is closed before the prompt is shown, and the prompt first gets seven
    // characters, then the full code that was just redeemed.
    play(openInvite() + enter(code) + dismissNotice() + "click InviteWindow callHome\nwait 0.4\n" +
         "show InviteCodeWindow\nwait 0.4\nclick InviteCodeWindow input\ntype " + code.substr(0, 7) +
         "\nwait 0.2\n" + shot("invite-code-prompt") + "click InviteCodeWindow callGet\nwait 0.3\n" +
         dump("short") + dismissDialog() + "click InviteCodeWindow input\ntype " + code +
         "\nclick InviteCodeWindow callGet\nwait 0.5\n" + dump("paid"));
    const json shortCode = state("short"), paid = state("paid");
    EXPECT_EQ(shortCode["invite"]["dialog"], kWrong);
    EXPECT_EQ(shortCode["inviteCode"]["input"], "");
    EXPECT_FLOAT_EQ(paid["cash"].get<float>(), 2.0f);
    EXPECT_EQ(paid["invite"]["rewardCount"], 1);
    // The prompt appends without looking for a repeat, so the code is listed twice.
    EXPECT_EQ(paid["invite"]["entered"], json::array({code, code}));
    // The daily count is the invite screen's alone.
    EXPECT_EQ(paid["invite"]["today"], 1);
    // The prompt has closed itself after paying, which leaves the notice directly above the menu.
    EXPECT_EQ(paid["windows"], json::array({"MainMenuWindow", "CashGetTipWindow"}));
    EXPECT_EQ(paid["cashOpen"], false);
    EXPECT_EQ(run.store()["userCashOpenSaveKey"], "0");
}

TEST_F(InviteScreens, TheOwnCodeIsMadeOnceAndKeptAndTheScreenShowsAndSharesIt) {
    // Both copy buttons write to the same clipboard, so it is dumped after each press, before the
    // second replaces the first. No own code is seeded here: the program has to make one.
    play("wait 11\n" + dump("first") + "click MainMenuWindow openInviteWindow\nwait 0.5\n" +
         "click InviteWindow callCopyCode\n" + dump("copied") + "click InviteWindow callCopyURL\n" +
         dump("url"));
    const std::string code = state("first")["invite"]["inviteId"];
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(runProgram("zestwick-tool", "code verify " + code).status, 0) << code;
    const json copied = state("copied");
    EXPECT_EQ(copied["invite"]["clipboard"], code);
    EXPECT_EQ(copied["labels"]["InviteWindow/labelInviteId"], code);
    EXPECT_EQ(copied["invite"]["window"]["shareType"], "URL");
    const std::string link = state("url")["invite"]["clipboard"];
    // rfind from position 0 finds only a match at the very start, so this is a prefix test.
    EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    EXPECT_EQ(
        copied["invite"]["window"]["share"],
        "Congratulations! You get a big reward from a friend! Please enter Zestwick and Input Reward Code: " +
            code + " to Get!\n" + link);
    EXPECT_EQ(run.store()["User_Invite_Id"], code);
    // A second start keeps it.
    play("wait 1\n" + dump("again"));
    EXPECT_EQ(state("again")["invite"]["inviteId"], code);
}

TEST_F(InviteScreens, TwoInstallsRewardEachOtherOnceWithTheirCodes) {
    // Install A reads its own code; install B, in a data folder of its own, types it.
    play("wait 11\n" + dump("a"));
    const std::string codeA = state("a")["invite"]["inviteId"];
    // The fixture looks after `run` alone; this second folder is removed by hand below, once its
    // dumps are read.
    testing_support::ScenarioRun b{testing_support::freshTempDir("screens-install-b")};
    // The dump lines are spelled out because the fixture's dump() would write into install A's
    // folder.
    const std::string script = openInvite() + enter(codeA) + "dump " + b.dumpPath("paid") + "\n" +
                               dismissNotice() + enter(codeA) + "dump " + b.dumpPath("again") + "\n";
    // Another device draws other random numbers: a seed of its own.
    auto r = b.play(script, "--seed 6 " + testing_support::kNoAds);
    ASSERT_EQ(r.status, 0) << r.out;
    const json paid = b.dump("paid"), again = b.dump("again");
    std::filesystem::remove_all(b.dir);
    // With equal codes the entry would be refused as the player's own, so the payment below
    // depends on this.
    EXPECT_NE(paid["invite"]["inviteId"], codeA);
    EXPECT_EQ(paid["cashGet"]["labelCash"], "$1.00");
    EXPECT_FLOAT_EQ(paid["cash"].get<float>(), 1.0f);
    EXPECT_EQ(again["invite"]["dialog"], kRepeated);
    EXPECT_FLOAT_EQ(again["cash"].get<float>(), 1.0f);
}

}  // namespace

/*
 * Decides whether a typed invite code is accepted, pays the cash for it and keeps the counts and
 * the redeemed list in the preference store. Both ways of redeeming bring the text into code form
 * first and add to the same list, so a code accepted in the prompt counts as redeemed on the
 * invite screen too. Checks come before any payment; the restart of the daily count is the one
 * write that can precede a refusal.
 */
#include "data/InviteRedeem.h"

#include <algorithm>
#include <vector>

#include "core/StringTools.h"
#include "core/TimeUtil.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/Redeem.h"
#include "engine/ui/InputField.h"

namespace game {
namespace {

constexpr int kPromptNeverAbove = 30;  // coins; above this the cash switch is recorded instead
constexpr int kPrompt10Above = 10;
constexpr int kPrompt5From = 6;

std::vector<std::string> redeemedCodes() {
    return StringTools::StringToStringList(CodePlayerPrefs::Get(StoredKeys::inviteRewardEntered));
}

// Takes the list by value, appends to that copy and rewrites the whole stored text, so the caller
// passes the list as it was last read.
void addRedeemed(std::vector<std::string> codes, const std::string& code) {
    codes.push_back(code);
    CodePlayerPrefs::Set(StoredKeys::inviteRewardEntered, StringTools::ListToString(codes));
}

InviteRedeem::Result refused(InviteRedeem::Refusal why) {
    return {why, 0};
}

}  // namespace

std::optional<std::string> InviteRedeem::codeForm(std::string_view typed) {
    // Characters as the input field counts them: a non-ASCII letter is one character.
    if (typed.empty() || engine::ui::InputField::countCharacters(typed) != static_cast<size_t>(kCodeLength))
        return std::nullopt;
    std::string code(typed);
    // Only ASCII letters change. The bytes of a multi-byte character lie outside a to z, so such
    // text keeps its encoding and may be longer than 8 bytes.
    for (char& ch : code)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return code;
}

bool InviteRedeem::sameCode(std::string_view a, std::string_view b) {
    // As the code check reads them, so that no spelling of a paid code pays again.
    return Redeem::readForm(a) == Redeem::readForm(b);
}

std::string InviteRedeem::ownCode() {
    std::string code = CodePlayerPrefs::Get(StoredKeys::userInviteId);
    // An empty stored id counts as none, so after CreateOne has given an empty string the next
    // call tries again.
    if (code.empty()) {
        code = Redeem::CreateOne(kCodeLength);
        CodePlayerPrefs::Set(StoredKeys::userInviteId, code);
    }
    return code;
}

InviteRedeem::Result InviteRedeem::redeem(std::string_view typed, std::string_view own) {
    const std::optional<std::string> code = codeForm(typed);
    if (!code) return refused(Refusal::WrongCode);
    if (sameCode(*code, own)) return refused(Refusal::OwnCode);
    const std::vector<std::string> entered = redeemedCodes();
    // Compared through sameCode rather than as strings, since the list holds codes as typed and
    // upper-cased, and two spellings can read as one code.
    if (std::any_of(entered.begin(), entered.end(), [&](const std::string& e) { return sameCode(e, *code); }))
        return refused(Refusal::Repeated);

    const int today = TimeUtil::GetCurrentDay();
    int countToday = CodePlayerPrefs::Get(StoredKeys::inviteRewardCountToday);
    if (today != CodePlayerPrefs::Get(StoredKeys::inviteRewardCountTodayDay)) {
        CodePlayerPrefs::Set(StoredKeys::inviteRewardCountTodayDay, today);
        CodePlayerPrefs::Set(StoredKeys::inviteRewardCountToday, 0);
        // The local copy has to restart with the stored one, because the end of this method writes
        // countToday + 1.
        countToday = 0;
    } else if (countToday > kDailyLimit - 1) {
        // Reached on the same day once five codes were accepted: 4 still passes, 5 is above 5 - 1.
        return refused(Refusal::TooMany);
    }
    if (!Redeem::VerifyCode(*code)) return refused(Refusal::WrongCode);

    const int rewards = CodePlayerPrefs::Get(StoredKeys::inviteRewardCount);
    Result paid{std::nullopt, kFullReward};
    // The count is the one before this reward: at 9 the tenth code still pays the full amount, at
    // 10 the small one starts. nextReward must keep the same boundary, or its label would promise
    // another amount.
    if (rewards < kFullRewards) {
        CashUtil::changeUserCash(kFullReward);
    } else {
        if (CashUtil::getUserCash() < CashUtil::kMaxCash) CashUtil::changeUserCash(kSmallReward);
        paid.shown = kSmallReward;
    }
    CodePlayerPrefs::Set(StoredKeys::inviteRewardCount, rewards + 1);
    addRedeemed(entered, *code);
    CodePlayerPrefs::Set(StoredKeys::inviteRewardCountToday, countToday + 1);
    return paid;
}

InviteRedeem::Result InviteRedeem::redeemInPrompt(std::string_view typed) {
    const std::optional<std::string> code = codeForm(typed);
    if (!code || !Redeem::VerifyCode(*code)) return refused(Refusal::WrongCode);
    CashUtil::setCashOpen(false);
    CashUtil::initCashOpen();
    CashUtil::changeUserCash(kFullReward);
    CodePlayerPrefs::Set(StoredKeys::inviteRewardCount, 1);
    // The list is read afresh here, as no repeat check has loaded it before.
    addRedeemed(redeemedCodes(), *code);
    return {std::nullopt, kFullReward};
}

float InviteRedeem::nextReward() {
    return CodePlayerPrefs::Get(StoredKeys::inviteRewardCount) > kFullRewards - 1 ? kSmallReward
                                                                                  : kFullReward;
}

// With 12 coins at each game over, the first call sets the first flag and opens the prompt, the
// second falls through to the lower threshold and opens it again, and the third returns false.
// With 7 coins only the second flag can be used; exactly 30 still prompts.
bool InviteRedeem::promptAtGameOver(int coins) {
    if (CashUtil::isCashOpen()) return false;
    if (coins > kPromptNeverAbove) {
        CashUtil::setCashOpen(false);
        CashUtil::initCashOpen();
        return false;
    }
    // Each flag lets its prompt open once: the first from 11 coins, the second from 6.
    if (coins > kPrompt10Above && !CodePlayerPrefs::Get(StoredKeys::inviteCodeWindow10)) {
        CodePlayerPrefs::Set(StoredKeys::inviteCodeWindow10, true);
        return true;
    }
    if (coins >= kPrompt5From && !CodePlayerPrefs::Get(StoredKeys::inviteCodeWindow5)) {
        CodePlayerPrefs::Set(StoredKeys::inviteCodeWindow5, true);
        return true;
    }
    return false;
}

}  // namespace game

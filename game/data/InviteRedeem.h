// InviteRedeem: the rules of invite codes, apart from the two screens that take them.
//   The own code: made once per install (Redeem, 8 symbols) and kept under "User_Invite_Id".
//   The invite screen checks a typed friend's code in this order, the first failing check
//   refusing it: 8 characters; not the own code; not redeemed before on this device; at most 5
//   accepted codes per local day (a new day restarts the count before the test, and the test
//   comes before the code check, so a valid sixth one is refused too); a genuine code. Refusals
//   count towards nothing. An accepted code pays $1.00 for each of the first 10 rewards and
//   $0.10 after that (nothing is added from a balance of 95 up; $0.10 is shown all the same),
//   then counts one more reward, one more today, and joins the redeemed list.
//   The prompt the fail screen opens checks only the form and the checksum: a genuine code
//   records the closed cash decision, pays $1.00, sets the reward count to 1 (not one more)
//   and joins the redeemed list; the daily count is left alone.
//   Codes are upper-cased before the checks; whether two codes are the same is sameCode alone,
//   which compares them as the code check reads them.
//   The fail screen's prompt opens at most twice per install (flags "InviteCodeWindow_10" and
//   "InviteCodeWindow_5"), by the coins at game over while the cash feature is closed.
//   Amounts are paid here; the caller shows what the result says.
// Main thread only.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

class InviteRedeem {
public:
    static constexpr int kCodeLength = 8;
    static constexpr int kDailyLimit = 5;
    static constexpr int kFullRewards = 10;  // rewards paid $1.00; later ones pay $0.10
    static constexpr float kFullReward = 1.0f;
    static constexpr float kSmallReward = 0.1f;

    enum class Refusal { WrongCode, OwnCode, Repeated, TooMany };
    // Either a refusal (nothing paid, nothing counted) or the amount the payment notice shows.
    struct Result {
        std::optional<Refusal> refusal;
        float shown = 0;
        bool accepted() const { return !refusal; }
    };

    // The own code: the stored one, or a new one made and stored (the empty string when making
    // fails, stored all the same).
    static std::string ownCode();

    // A friend's code typed on the invite screen, against the own code.
    static Result redeem(std::string_view typed, std::string_view ownCode);
    // A code typed in the fail screen's prompt.
    static Result redeemInPrompt(std::string_view typed);

    // What the next code accepted on the invite screen pays (its label offers it).
    static float nextReward();

    // Whether the fail screen opens the prompt at a game over with `coins` (and records the flag
    // that lets it open no more). With more than 30 coins it records the closed cash decision
    // instead. Nothing while the cash feature is open.
    static bool promptAtGameOver(int coins);

    // The typed text as a code: 8 characters, upper-cased; none for any other length.
    static std::optional<std::string> codeForm(std::string_view typed);
    // Whether two codes in code form are the same code: the same to the code check, so JJT0ADPE
    // (0 is outside the alphabet and reads as 9) is JJT9ADPE.
    static bool sameCode(std::string_view a, std::string_view b);
};

}  // namespace game

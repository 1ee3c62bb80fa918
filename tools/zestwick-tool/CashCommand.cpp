// zestwick-tool cash: the two cash formulas for a balance and a level, as the game applies them.
//   cash rate --balance C --level L [--closed]          chance 0..1 that a reward is paid in cash
//   cash pay --balance C --level L --count N [--seed S] one payment in dollars
// The balance is taken as the game reads it: never above 95.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "Commands.h"
#include "ToolArgs.h"
#include "data/CashUtil.h"
#include "engine/Random.h"

namespace tool {
namespace {

constexpr const char* kHelp =
    "usage: zestwick-tool cash rate --balance C --level L [--closed]\n"
    "       zestwick-tool cash pay --balance C --level L --count N [--seed S]\n"
    "  rate  print the chance (0 to 1) that a reward is paid in cash\n"
    "  pay   print one cash payment in dollars, e.g. 0.17\n";
constexpr const char* kRateHelp =
    "usage: zestwick-tool cash rate --balance C --level L [--closed]\n"
    "  prints the chance that a reward is paid in cash at balance C (dollars) and level L;\n"
    "  --closed gives the answer with the cash feature closed (always 0)\n";
constexpr const char* kPayHelp =
    "usage: zestwick-tool cash pay --balance C --level L --count N [--seed S]\n"
    "  prints one cash payment (whole cents, at least 0.01) for a reward of N pieces at\n"
    "  balance C and level L; --seed S repeats the same random draw\n";

// The parser hands back a long long, so the range is tested before the cast: 3000000000 parses,
// but is above 2147483647 and ends as a usage error instead of a wrapped int. An absent option
// throws inside integer(), because no fallback is passed.
int intOption(const ToolArgs& args, const std::string& name) {
    const long long v = args.integer(name);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw UsageError{"--" + name + " is out of range"};
    return static_cast<int>(v);
}

// Narrowed to float before the comparison, since std::min needs both arguments of one type. Only
// the upper side is bounded: 120 becomes kMaxCash, while 12.5 passes through as it is.
float balanceOption(const ToolArgs& args) {
    const double v = args.number("balance");
    return std::min(static_cast<float>(v), game::CashUtil::kMaxCash);
}

std::string shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

}  // namespace

int runCash(const Args& args) {
    const ToolArgs parsed(args, {"balance", "level", "count", "seed"}, {"closed"});
    if (parsed.positionals().empty()) {
        if (parsed.help()) {
            std::fputs(kHelp, stdout);
            return kOk;
        }
        throw UsageError{"missing subcommand: rate or pay (try --help)"};
    }
    const std::string& sub = parsed.positionals()[0];
    if (sub != "rate" && sub != "pay") throw UsageError{"unknown subcommand '" + sub + "' (try --help)"};
    // Answered before the options are read, so "cash pay --help" works without --balance or
    // --level.
    if (parsed.help()) {
        std::fputs(sub == "rate" ? kRateHelp : kPayHelp, stdout);
        return kOk;
    }
    parsed.expectPositionals(1);
    const float balance = balanceOption(parsed);
    const int level = intOption(parsed, "level");

    if (sub == "rate") {
        // The parser accepts the options of both subcommands, so each branch turns away those that
        // belong to the other rather than silently ignoring them.
        if (parsed.option("count") || parsed.option("seed"))
            throw UsageError{"rate takes no --count or --seed"};
        std::printf("%s\n",
                    shortest(game::CashUtil::rateFor(!parsed.flag("closed"), balance, level)).c_str());
        return kOk;
    }
    if (parsed.flag("closed")) throw UsageError{"pay takes no --closed"};
    const int count = intOption(parsed, "count");
    // Seeding has to come before paymentFor for the draw to be repeatable. The cast takes negative
    // seeds too, modulo 2^64: -1 seeds with 18446744073709551615.
    if (auto seed = parsed.option("seed"))
        engine::Random::seed(static_cast<uint64_t>(parseInteger(*seed, "--seed")));
    const float payment = game::CashUtil::paymentFor(balance, level, count);
    char buf[32];
    // Two fixed decimals, so half a dollar prints as 0.50 whatever the locale. The text is not
    // zero-terminated, so printf is given its length.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, payment, std::chars_format::fixed, 2);
    std::printf("%.*s\n", static_cast<int>(end - buf), buf);
    return kOk;
}

}  // namespace tool

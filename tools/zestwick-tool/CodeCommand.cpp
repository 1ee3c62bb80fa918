// zestwick-tool code: invite codes.
//   code new [--pass-key KEY]           a new 8-symbol code
//   code verify CODE [--pass-key KEY]   "valid" (exit 0) or "invalid" (exit 1), judged as the
//                                       invite screen does: upper-cased, 8 characters, checksum
// Without --pass-key the build's reward pass key is used; it is never printed.
#include <cctype>
#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "Commands.h"
#include "ToolArgs.h"
#include "data/Redeem.h"

namespace tool {
namespace {

// Shared by both subcommands, so the length that "new" asks for is the length that "verify"
// demands.
constexpr int kInviteCodeLength = 8;

constexpr const char* kHelp =
    "usage: zestwick-tool code new [--pass-key KEY] | code verify CODE [--pass-key KEY]\n"
    "  new          print a new invite code\n"
    "  verify CODE  print valid or invalid (exit 1 for invalid)\n"
    "  --pass-key KEY  use this reward pass key instead of the build's own\n";
constexpr const char* kNewHelp =
    "usage: zestwick-tool code new [--pass-key KEY]\n"
    "  prints a new 8-symbol invite code (alphabet A-Z without L and O, then 2-9)\n";
constexpr const char* kVerifyHelp =
    "usage: zestwick-tool code verify CODE [--pass-key KEY]\n"
    "  prints valid or invalid as the invite screen would judge CODE: upper-cased first, and\n"
    "  only a text of exactly 8 characters can be valid; exit 0 valid, 1 invalid\n";

}  // namespace

// The subcommand is checked before help is answered, so an unknown one is a usage error even with
// --help. Each branch then checks its own number of positionals, counting the subcommand itself: 1
// for new, 2 for verify.
int runCode(const Args& args) {
    const ToolArgs parsed(args, {"pass-key"}, {});
    if (parsed.positionals().empty()) {
        if (parsed.help()) {
            std::fputs(kHelp, stdout);
            return kOk;
        }
        throw UsageError{"missing subcommand: new or verify (try --help)"};
    }
    const std::string& sub = parsed.positionals()[0];
    if (sub != "new" && sub != "verify") throw UsageError{"unknown subcommand '" + sub + "' (try --help)"};
    if (parsed.help()) {
        std::fputs(sub == "new" ? kNewHelp : kVerifyHelp, stdout);
        return kOk;
    }
    // Resolved once for both branches, so a code made with a given --pass-key has to be verified
    // with the same one.
    const std::string key = parsed.option("pass-key").value_or(game::BuildSettings::REWARD_PASS_KEY);
    if (key.empty()) throw UsageError{"--pass-key must not be empty"};

    if (sub == "new") {
        parsed.expectPositionals(1);
        std::printf("%s\n", game::Redeem::create(1, kInviteCodeLength, key).c_str());
        return kOk;
    }
    std::string code = parsed.positional(1, "CODE");
    parsed.expectPositionals(2);
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the step through unsigned char. Typing abcd2345 is judged as ABCD2345.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The length test comes first and short-circuits, so VerifyCode is only called with
    // 8-character text. size() counts bytes, so an accented UTF-8 letter counts as more than one.
    const bool valid = code.size() == kInviteCodeLength && game::Redeem::VerifyCode(code, key);
    std::printf("%s\n", valid ? "valid" : "invalid");
    // An invalid code is an answer, not an error: it goes to stdout with status 1, while bad usage
    // leaves by UsageError.
    return valid ? kOk : kNegative;
}

}  // namespace tool

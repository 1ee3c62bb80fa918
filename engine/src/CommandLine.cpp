/*
 * Wraps CLI11 so that programs share the same flags, wording and exit statuses. The validators
 * rest on the strict parse helpers and, as CLI11 expects, return an empty string for an accepted
 * value. Call prepare before adding options, because CLI11 copies the option defaults into each
 * option as it is created; then call parse, which either returns a status to end with or nothing.
 */
#include "engine/CommandLine.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::cli {
namespace {
// The number must use up the whole text: "12" passes, while "12x" stops at the x and is refused.
template <class T>
bool wholeText(std::string_view text, T& out) {
    auto [end, ec] = number::fromChars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}


}  // namespace

// CLI11 words its errors for programmers; the ones a user meets most are said plainly.
std::string usageMessage(const CLI::ParseError& e) {
    std::string m = e.what();
    for (const char* notExpected :
         {"The following arguments were not expected: ", "The following argument was not expected: "}) {
        const std::string prefix = notExpected;
        // For example, "The following argument was not expected: --foo" becomes "unknown option or
        // argument '--foo'".
        if (m.rfind(prefix, 0) == 0) m = "unknown option or argument '" + m.substr(prefix.size()) + "'";
    }
    // Cuts the message at the match, so "--out: 1 required TEXT missing" becomes "--out needs a
    // value".
    for (const char* needsOne : {" requires at least 1", ": 1 required "})
        if (const auto at = m.find(needsOne); at != std::string::npos) m = m.substr(0, at) + " needs a value";
    // Keeps the message on one line, as parse prints it.
    std::replace(m.begin(), m.end(), '\n', ' ');
    return m;
}

std::string versionLine(std::string_view program, std::string_view version, std::string_view revision) {
    std::string line = std::string(program) + " " + std::string(version);
    if (!revision.empty()) line += " (git " + std::string(revision) + ")";
    return line;
}

std::optional<double> parseFinite(std::string_view text, double min, double max) {
    double v = 0;
    // The isfinite test is needed beside the range: NaN compares false with both bounds and would
    // otherwise pass.
    if (!wholeText(text, v) || !std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<long long> parseWhole(std::string_view text, long long min, long long max) {
    long long v = 0;
    if (!wholeText(text, v) || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<unsigned long long> parseUnsigned(std::string_view text) {
    unsigned long long v = 0;
    if (!wholeText(text, v)) return std::nullopt;
    return v;
}

// The lambda captures copies of the bounds and the wording, because the validator outlives this
// call.
CLI::Validator finiteIn(double min, double max, const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            return parseFinite(text, min, max) ? "" : "needs " + what + ", not '" + text + "'";
        },
        "");
}

CLI::Validator wholeIn(long long min, long long max, const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            return parseWhole(text, min, max) ? "" : "needs " + what + ", not '" + text + "'";
        },
        "");
}

CLI::Validator unsignedWhole() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parseUnsigned(text) ? "" : "needs a whole number, 0 or more, not '" + text + "'";
        },
        "");
}

CLI::Validator nonEmpty(const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string { return text.empty() ? "needs " + what + ", not an empty text" : ""; },
        "");
}

void prepare(CLI::App& app, std::string_view version) {
    app.set_help_flag("-h,--help", "Prints this help and ends.");
    app.set_version_flag("--version", std::string(version), "Prints the program's version and ends.");
    app.get_formatter()->column_width(34);
    app.get_formatter()->label("REQUIRED", "");
    // As before CLI11: an option given twice takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// Nothing means the program should go on. Otherwise the result is its exit status: 0 after help or
// version, kUsageStatus after a bad command line.
std::optional<int> parse(CLI::App& app, std::vector<std::string> args, std::string_view program) {
    // CLI11 takes its arguments last first.
    std::reverse(args.begin(), args.end());
    // The catches run from the most derived type to the base: CallForVersion is a Success, and
    // Success is a ParseError, so another order would hide the narrower ones.
    try {
        app.parse(args);
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::Success&) {  // --help
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        const std::string line = usageMessage(e);
        // A string_view need not end in a zero, so its length is passed with %.*s.
        std::fprintf(stderr, "%.*s: %s (try --help)\n", static_cast<int>(program.size()), program.data(),
                     line.c_str());
        return kUsageStatus;
    }
    return std::nullopt;
}

std::optional<int> parse(CLI::App& app, int argc, char** argv, std::string_view program) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(app, std::move(args), program);
}

}  // namespace engine::cli

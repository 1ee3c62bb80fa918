/*
 * Turns a command's raw arguments into positionals, options and flags in one pass in the
 * constructor, after which the object is only read. Option values stay as text until a typed
 * accessor asks for them, so a malformed number is reported only when a command reads it. Parser
 * errors, missing values and bad numbers all leave as UsageError, giving callers one failure path.
 */
#include "ToolArgs.h"

#include <climits>

#include "engine/CommandLine.h"

namespace tool {

ToolArgs::ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& valued,
                   const std::set<std::string>& flags) {
    // The same parser as the game program's (engine/CommandLine.h): "--name value" and
    // "--name=value" alike. Help is answered by each command with its own text.
    CLI::App app;
    // Called without a name, this removes CLI11's built-in help, which would end parsing with an
    // exception. It must precede the add_flag below, which claims the same names.
    app.set_help_flag();
    app.allow_windows_style_options(false);
    app.add_flag("-h,--help", help_);
    // The callback runs only for options actually given, so absence from options_ means "not
    // given". With TakeLast, "--seed 1 --seed 2" keeps 2 instead of failing.
    for (const std::string& name : valued)
        app.add_option_function<std::string>("--" + name, [this, name](const std::string& v) { options_[name] = v; })
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    for (const std::string& name : flags)
        app.add_flag_callback("--" + name, [this, name] { flagsSet_.insert(name); });
    app.add_option("arguments", positionals_);
    // CLI11's vector overload of parse takes arguments from the back, so they go in reversed.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        throw UsageError{engine::cli::usageMessage(e)};
    }
}

const std::string& ToolArgs::positional(size_t index, const char* what) const {
    if (index >= positionals_.size()) throw UsageError{std::string("missing ") + what};
    return positionals_[index];
}

// The count is exact and includes the subcommand. With 1 expected, "rate x" is refused naming 'x',
// the first one too many.
void ToolArgs::expectPositionals(size_t count) const {
    if (positionals_.size() > count) throw UsageError{"unexpected argument '" + positionals_[count] + "'"};
    if (positionals_.size() < count) throw UsageError{"missing argument"};
}

std::optional<std::string> ToolArgs::option(const std::string& name) const {
    auto it = options_.find(name);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

// The fallback covers only an absent option; a value that is present but malformed still throws.
double ToolArgs::number(const std::string& name, std::optional<double> fallback) const {
    auto v = option(name);
    if (!v) {
        if (fallback) return *fallback;
        throw UsageError{"option --" + name + " is required"};
    }
    return parseNumber(*v, "--" + name);
}

long long ToolArgs::integer(const std::string& name, std::optional<long long> fallback) const {
    auto v = option(name);
    if (!v) {
        if (fallback) return *fallback;
        throw UsageError{"option --" + name + " is required"};
    }
    return parseInteger(*v, "--" + name);
}

// The whole long long range is accepted here; callers needing less narrow it themselves. The
// parameter what names the offending input in the message.
long long parseInteger(const std::string& text, const std::string& what) {
    const auto value = engine::cli::parseWhole(text, LLONG_MIN, LLONG_MAX);
    if (!value) throw UsageError{what + " must be a whole number, not '" + text + "'"};
    return *value;
}

double parseNumber(const std::string& text, const std::string& what) {
    // "nan" and "inf" are numbers to from_chars, never to a user of these commands.
    const auto value = engine::cli::parseFinite(text, -1e300, 1e300);
    if (!value) throw UsageError{what + " must be a finite number, not '" + text + "'"};
    return *value;
}

}  // namespace tool

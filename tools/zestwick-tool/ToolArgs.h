// Command-line plumbing shared by every zestwick-tool command.
// Exit status: 0 success, 1 a negative answer, 2 bad usage (one line on stderr).
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tool {

inline constexpr int kOk = 0;
inline constexpr int kNegative = 1;
inline constexpr int kUsage = 2;

// Thrown by the parsing helpers; main() prints the message and exits with kUsage.
struct UsageError {
    std::string message;
};

// Splits arguments into positionals, "--name value" (or "--name=value") options and "--flag"
// flags, with the same parser as the game program (engine/CommandLine.h).
// `valued` names the options that take a value; any other --word is a flag.
class ToolArgs {
public:
    ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& valued,
             const std::set<std::string>& flags);

    bool help() const { return help_; }
    const std::vector<std::string>& positionals() const { return positionals_; }
    const std::string& positional(size_t index, const char* what) const;
    void expectPositionals(size_t count) const;
    std::optional<std::string> option(const std::string& name) const;
    bool flag(const std::string& name) const { return flagsSet_.count(name) != 0; }

    // Typed accessors that reject malformed numbers with a usage error.
    double number(const std::string& name, std::optional<double> fallback = std::nullopt) const;
    long long integer(const std::string& name, std::optional<long long> fallback = std::nullopt) const;

private:
    std::vector<std::string> positionals_;
    std::map<std::string, std::string> options_;
    std::set<std::string> flagsSet_;
    bool help_ = false;
};

long long parseInteger(const std::string& text, const std::string& what);
double parseNumber(const std::string& text, const std::string& what);

}  // namespace tool

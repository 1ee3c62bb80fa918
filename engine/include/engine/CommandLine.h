// CommandLine: the conventions both programs' command lines share, over CLI11.
// An option takes its value as "--name value" or "--name=value"; --help prints every option
// with its sentence and --version the program's version line, both to stdout with status 0; bad
// usage is one line on stderr ("<program>: <what is wrong> (try --help)") with status 2.
// The checks below refuse what a plain number conversion would let through and no option means:
// "nan", "inf", trailing text, values outside the option's stated range, an empty name.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace engine::cli {

inline constexpr int kUsageStatus = 2;

// "mygame 1.0.0" or, for a build from a git checkout, "mygame 1.0.0 (git 1a2b3c4d5e)".
std::string versionLine(std::string_view program, std::string_view version, std::string_view revision);

// The whole text as a finite number, or as a whole number, within [min, max]; else nothing.
std::optional<double> parseFinite(std::string_view text, double min, double max);
std::optional<long long> parseWhole(std::string_view text, long long min, long long max);
std::optional<unsigned long long> parseUnsigned(std::string_view text);

// Option checks; `what` completes "needs ...", e.g. "seconds from 0 to 3600".
CLI::Validator finiteIn(double min, double max, const std::string& what);
CLI::Validator wholeIn(long long min, long long max, const std::string& what);
CLI::Validator unsignedWhole();
CLI::Validator nonEmpty(const std::string& what);

// Sets the help and version flags and the help layout every program of ours uses.
void prepare(CLI::App& app, std::string_view versionLine);

// A parse error in plain words for a user, on one line.
std::string usageMessage(const CLI::ParseError& error);

// Parses args (without the program name, in order). Returns nothing when the program goes on,
// else the status to end with (after --help, --version or a usage error, already printed).
std::optional<int> parse(CLI::App& app, std::vector<std::string> args, std::string_view program);
std::optional<int> parse(CLI::App& app, int argc, char** argv, std::string_view program);

}  // namespace engine::cli

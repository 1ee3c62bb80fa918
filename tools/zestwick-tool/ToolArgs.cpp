#include "ToolArgs.h"

#include <charconv>

namespace tool {

ToolArgs::ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& valued,
                   const std::set<std::string>& flags) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            help_ = true;
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            const std::string name = a.substr(2);
            if (valued.count(name)) {
                if (i + 1 >= args.size()) throw UsageError{"option --" + name + " needs a value"};
                options_[name] = args[++i];
            } else if (flags.count(name)) {
                flagsSet_.insert(name);
            } else {
                throw UsageError{"unknown option --" + name};
            }
        } else {
            positionals_.push_back(a);
        }
    }
}

const std::string& ToolArgs::positional(size_t index, const char* what) const {
    if (index >= positionals_.size()) throw UsageError{std::string("missing ") + what};
    return positionals_[index];
}

void ToolArgs::expectPositionals(size_t count) const {
    if (positionals_.size() > count) throw UsageError{"unexpected argument '" + positionals_[count] + "'"};
    if (positionals_.size() < count) throw UsageError{"missing argument"};
}

std::optional<std::string> ToolArgs::option(const std::string& name) const {
    auto it = options_.find(name);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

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

long long parseInteger(const std::string& text, const std::string& what) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        throw UsageError{what + " must be a whole number, not '" + text + "'"};
    return value;
}

double parseNumber(const std::string& text, const std::string& what) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        throw UsageError{what + " must be a number, not '" + text + "'"};
    return value;
}

}  // namespace tool

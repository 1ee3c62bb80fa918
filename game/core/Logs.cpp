#include "core/Logs.h"

#include "engine/Log.h"

namespace game {
namespace {
constexpr std::string_view kModule = "game";
// An error raised while an error is being reported (the reporter itself failing) is logged but
// not reported again, so a broken analytics layer cannot recurse forever.
bool g_reporting = false;
}  // namespace

Logs::Level Logs::m_Level = Logs::Level::Log;
Logs::ErrorReporter Logs::errorReporter;

void Logs::writeInfo(const std::string& text) {
    engine::log::info(kModule, text);
}
void Logs::writeLog(const std::string& text) {
    engine::log::info(kModule, text);
}
void Logs::writeWarning(const std::string& text) {
    engine::log::warn(kModule, text);
}

void Logs::writeError(const std::string& text) {
    // An ordinary line: the prefix is what marks it, so it reads the same in every log viewer.
    engine::log::info(kModule, std::string(ErrorPrefix) + text);
    report(text);
}

void Logs::Tagged::debug(std::string_view text) const {
    if (enabled(Level::Info)) engine::log::debug(m_module, text);
}
void Logs::Tagged::info(std::string_view text) const {
    if (enabled(Level::Log)) engine::log::info(m_module, text);
}
void Logs::Tagged::warn(std::string_view text) const {
    if (enabled(Level::Warning)) engine::log::warn(m_module, text);
}
void Logs::Tagged::error(std::string_view text) const {
    if (!enabled(Level::Error)) return;
    engine::log::error(m_module, text);
    report(text);
}

void Logs::report(std::string_view text) {
    if (!errorReporter || g_reporting) return;
    g_reporting = true;
    struct Reset {
        ~Reset() { g_reporting = false; }
    } reset;
    errorReporter(ErrorEventName, text);
}

}  // namespace game

// Logs: the game's levelled log over the engine log (module tag "game").
// Levels Info 1, Log 2, Warning 3, Error 4; a line is written when its level is at least m_Level,
// which is Log, so Info lines are dropped unless someone lowers it.
// Messages of any printable kind are joined with ", ": nullptr and null pointers as "null",
// bools as True/False, numbers in the invariant form, 2- and 3-component vectors (anything with
// x, y [, z]) as {x,y[,z]} with 4 decimals.
// Error lines start with "~~## ERROR ##~~" and are also handed to `errorReporter` as the
// analytics event "logerror"; the analytics layer installs the reporter at start-up, and until
// then errors are only logged.
// A subsystem's own lines go under its module tag: Logs::In("ui").warn("..."). They keep the
// engine's levels (debug, info, warning, error) and are gated by m_Level as Info, Log, Warning
// and Error lines are; an error is also reported as above. This is the game's only door to
// the engine log. Never pass a secret to any of these.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/StringTools.h"

namespace game {

class Logs {
public:
    enum class Level { Info = 1, Log = 2, Warning = 3, Error = 4 };

    static Level m_Level;

    // Receives (event name, message) for every Error line. Set by the analytics layer.
    using ErrorReporter = std::function<void(std::string_view name, std::string_view message)>;
    static ErrorReporter errorReporter;
    static constexpr std::string_view ErrorPrefix = "~~## ERROR ##~~";
    static constexpr std::string_view ErrorEventName = "logerror";

    // Lines under one module tag (see above); cheap to make, so make one per call or keep one.
    class Tagged {
    public:
        constexpr explicit Tagged(std::string_view module) : m_module(module) {}
        void debug(std::string_view text) const;
        void info(std::string_view text) const;
        void warn(std::string_view text) const;
        void error(std::string_view text) const;

    private:
        std::string_view m_module;
    };
    static constexpr Tagged In(std::string_view module) { return Tagged(module); }

    template <typename... Ts>
    static void Info(const Ts&... msgs) {
        if (enabled(Level::Info)) writeInfo(getString(msgs...));
    }
    template <typename... Ts>
    static void Log(const Ts&... msgs) {
        if (enabled(Level::Log)) writeLog(getString(msgs...));
    }
    template <typename... Ts>
    static void Warning(const Ts&... msgs) {
        if (enabled(Level::Warning)) writeWarning(getString(msgs...));
    }
    template <typename... Ts>
    static void Error(const Ts&... msgs) {
        if (enabled(Level::Error)) writeError(getString(msgs...));
    }

    template <typename... Ts>
    static std::string getString(const Ts&... msgs) {
        std::string out;
        bool first = true;
        ((out += (first ? "" : ", "), out += toText(msgs), first = false), ...);
        return out;
    }

    template <typename T>
    static std::string toText(const T& msg) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, std::nullptr_t>) {
            return "null";
        } else if constexpr (std::is_same_v<U, bool>) {
            return StringTools::ToText(msg);
        } else if constexpr (std::is_same_v<U, char>) {
            return std::string(1, msg);
        } else if constexpr (std::is_integral_v<U>) {
            return StringTools::ToText(static_cast<long long>(msg));
        } else if constexpr (std::is_same_v<U, float>) {
            return StringTools::ToText(msg);  // shortest float text: 0.1f is "0.1"
        } else if constexpr (std::is_floating_point_v<U>) {
            return StringTools::ToText(static_cast<double>(msg));
        } else if constexpr (std::is_enum_v<U>) {
            return StringTools::ToText(static_cast<long long>(msg));
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            if constexpr (std::is_pointer_v<U>) {
                if (msg == nullptr) return "null";
            }
            return std::string(std::string_view(msg));
        } else if constexpr (Vec3Like<U>) {
            return StringTools::Vec3ToString(msg, 4);
        } else if constexpr (Vec2Like<U>) {
            return StringTools::Vec2ToString(msg, 4);
        } else if constexpr (requires {
                                 msg.has_value();
                                 *msg;
                             }) {  // std::optional
            return msg.has_value() ? toText(*msg) : std::string("null");
        } else if constexpr (requires {
                                 msg == nullptr;
                                 *msg;
                             }) {  // raw and smart pointers
            return msg == nullptr ? std::string("null") : toText(*msg);
        } else if constexpr (requires { msg.ToString(); }) {
            return std::string(msg.ToString());
        } else {
            static_assert(sizeof(U) == 0, "Logs: this message type has no text form");
        }
    }

private:
    static bool enabled(Level level) { return static_cast<int>(level) >= static_cast<int>(m_Level); }
    static void writeInfo(const std::string& text);
    static void writeLog(const std::string& text);
    static void writeWarning(const std::string& text);
    static void writeError(const std::string& text);
    static void report(std::string_view text);
};

}  // namespace game

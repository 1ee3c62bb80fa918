/*
 * Carries analytics events, error reports and queries to the companion class that CallInit binds.
 * The calls after that pass through one guard, which skips them while no class is bound and turns
 * an exception into a debug line. Errors travel as ordinary events, and event parameters become
 * JSON text before the guard is entered.
 */
#include "platform/SDKUtilsWrap.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "core/Constants.h"
#include "core/Logs.h"
#include "data/DataEvents.h"
#include "platform-sim/Companion.h"

namespace game {
namespace {

constexpr std::string_view kModule = "sdk";

// Runs one companion call; a failure is noted in the engine log (never through Logs::Error,
// which would report it back to the failing companion) and otherwise ignored.
template <typename F>
bool quietly(const char* what, F&& call) {
    // Skipped without a log line, so events sent before CallInit or after a failed bind are simply
    // dropped.
    if (!SDKUtilsWrap::sdkHandleClass) return false;  // the class was never bound
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Logs::In(kModule).debug(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Logs::In(kModule).debug(std::string(what) + " failed");
    }
    return false;
}

}  // namespace

std::optional<std::string> SDKUtilsWrap::sdkHandleClass;
std::optional<std::string> SDKUtilsWrap::userUUID;

void SDKUtilsWrap::CallInit(const std::string& name) {
    const std::string className = std::string(BuildSettings::PACKAGE_ID) + ClassSuffix;
    try {
        engine::companion::bindClass(className);
        // Stored after bindClass has succeeded, so a failed bind leaves the handle empty and later
        // calls are skipped. If callInit is what throws, the handle stays set and later calls are
        // still tried.
        sdkHandleClass = className;
        engine::companion::callInit(name);
    } catch (const std::exception& e) {
        Logs::In(kModule).warn(std::string("companion not bound: ") + e.what());
    }
}

std::string SDKUtilsWrap::ParamsToJson(const EventParams& param) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives
    // {"a":"3","b":"2"}.
    for (const auto& [key, value] : param) object[key] = value;
    // Invalid UTF-8 is replaced because a throw here would happen outside quietly and reach the
    // game.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SDKUtilsWrap::SdkLogEvent(const std::string& name, const EventParams& param) {
    const std::string text = ParamsToJson(param);
    quietly("FlurryLogEvent", [&] { engine::companion::logEvent(name, text); });
}

void SDKUtilsWrap::SdkLogEvent(const std::string& name, const std::map<std::string, std::string>& param) {
    // Coming from a map, the members are sent in key order.
    SdkLogEvent(name, EventParams(param.begin(), param.end()));
}

void SDKUtilsWrap::SdkLogError(const std::string& name, const std::string& msg) {
    SdkLogEvent(name, EventParams{{"result", msg}});
}

std::string SDKUtilsWrap::GetUUID() {
    std::string id;
    // A failed or skipped call leaves id empty. The result is not stored in userUUID; keeping it
    // is up to the caller.
    quietly("GetDeviceId", [&] { id = engine::companion::deviceId(); });
    return id;
}

void SDKUtilsWrap::launchComment() {
    quietly("launchComment", [] { engine::companion::launchComment(); });
}

void SDKUtilsWrap::GetQuery() {
    quietly("getQuery", [] { engine::companion::getQuery(); });
}

void SDKUtilsWrap::ConnectGameHooks() {
    // The hooks look up the handle when they run, so they may be connected before CallInit.
    DataEvents::setAnalyticsHook([](const std::string& eventName) { SdkLogEvent(eventName, Constants::emptyDic); });
    DataEvents::setQueryHook([] { GetQuery(); });
    Logs::errorReporter = [](std::string_view name, std::string_view message) {
        SdkLogError(std::string(name), std::string(message));
    };
}

void SDKUtilsWrap::resetForTests() {
    sdkHandleClass.reset();
    userUUID.reset();
}

}  // namespace game

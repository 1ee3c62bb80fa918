/*
 * Turns a notification into a JSON request and passes it to the companion, logging a failed call
 * at debug level instead of passing it on. The request is built first, outside that guard. The id
 * counter and the class name, built on first use, are shared by the whole run.
 */
#include "platform/LocalNotificationWrap.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "core/Logs.h"
#include "platform-sim/Companion.h"

namespace game {
namespace {

constexpr std::string_view kModule = "notification";

const std::string& className() {
    if (LocalNotificationWrap::fullClassName.empty())
        LocalNotificationWrap::fullClassName = std::string(BuildSettings::PACKAGE_ID) + LocalNotificationWrap::ClassSuffix;
    return LocalNotificationWrap::fullClassName;
}

template <typename F>
void quietly(const char* what, F&& call) {
    // Binding sits inside the try as well: if it throws, the call is skipped.
    try {
        engine::companion::bindClass(className());
        call();
    } catch (const std::exception& e) {
        Logs::In(kModule).debug(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Logs::In(kModule).debug(std::string(what) + " failed");
    }
}

}  // namespace

int LocalNotificationWrap::cid = LocalNotificationWrap::kFirstId;
std::string LocalNotificationWrap::fullClassName;

void LocalNotificationWrap::Init() {}

void LocalNotificationWrap::SendNotification(int delay, const std::string& title, const std::string& message) {
    // The id is used up even when the companion fails, since quietly swallows the failure: a lost
    // 10 is still followed by 11.
    SendNotification(cid, delay, title, message);
    ++cid;
}

std::string LocalNotificationWrap::RequestJson(int id, int delay, const std::string& title,
                                               const std::string& message) {
    const nlohmann::ordered_json request{{"id", id}, {"time", delay}, {"title", title}, {"message", message}};
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw here,
    // outside quietly, and reach the caller.
    return request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalNotificationWrap::SendNotification(int id, int delay, const std::string& title,
                                             const std::string& message) {
    const std::string request = RequestJson(id, delay, title, message);
    quietly("SetMessage", [&] { engine::companion::setMessage(request); });
}

void LocalNotificationWrap::CancelAllNotifications() {
    quietly("CancelAll", [] { engine::companion::cancelAll(); });
}

void LocalNotificationWrap::resetForTests() {
    cid = kFirstId;
    fullClassName.clear();
}

}  // namespace game

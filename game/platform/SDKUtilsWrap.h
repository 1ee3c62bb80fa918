// SDKUtilsWrap: the game's door to the phone-side companion's ".SDKHandleClass": analytics
// events, the device id, the store page for rating and the cash query.
//   CallInit binds the class once and tells it which object receives its answers; every later
//   call goes through that handle. A companion that cannot be bound, or a call that fails, is
//   swallowed: analytics and the query are nice-to-have and must never stop the game.
//   Event parameters reach the companion as a JSON object text, one string member per entry
//   in the order given; no parameters give "{}".
//   ConnectGameHooks() routes the player data's analytics and query requests and the log's
//   error reports (the "logerror" event) here.
// Main thread only.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class SDKUtilsWrap {
public:
    using EventParams = std::vector<std::pair<std::string, std::string>>;

    static inline const std::string ClassSuffix = ".SDKHandleClass";

    // The bound class's full name; none until CallInit has bound it.
    static std::optional<std::string> sdkHandleClass;
    // The device id; none until fetched.
    static std::optional<std::string> userUUID;

    static void CallInit(const std::string& name);
    static void SdkLogEvent(const std::string& name, const EventParams& param);
    static void SdkLogEvent(const std::string& name, const std::map<std::string, std::string>& param);
    static void SdkLogError(const std::string& name, const std::string& msg);
    // The empty string when the companion cannot answer.
    static std::string GetUUID();
    static void launchComment();
    static void GetQuery();

    // The parameter text as the companion receives it.
    static std::string ParamsToJson(const EventParams& param);

    static void ConnectGameHooks();
    static void resetForTests();
};

}  // namespace game

// LocalNotificationWrap: local notifications through the companion's ".NotificationClass".
//   Each notification gets the next id of the run (10, 11, 12 ...); the request the companion
//   receives is one JSON object {"id", "time", "title", "message"} with the delay in whole
//   seconds. Title and message are escaped as JSON strings, so any text is safe to send.
//   The class is bound afresh for every call; a companion that fails is ignored.
// Main thread only.
#pragma once
#include <string>

namespace game {

class LocalNotificationWrap {
public:
    static inline const std::string ClassSuffix = ".NotificationClass";
    static constexpr int kFirstId = 10;

    static int cid;
    static std::string fullClassName;

    static void Init();
    // Sends with the id `cid`, then moves `cid` on.
    static void SendNotification(int delay, const std::string& title, const std::string& message);
    static void SendNotification(int id, int delay, const std::string& title, const std::string& message);
    static void CancelAllNotifications();

    // The request text for one notification.
    static std::string RequestJson(int id, int delay, const std::string& title, const std::string& message);

    static void resetForTests();
};

}  // namespace game

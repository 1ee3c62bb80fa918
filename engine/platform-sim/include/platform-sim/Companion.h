// Companion: the app's phone-side helper, played locally on the desktop.
//   The game reaches it by class and method name, as it would reach its own native classes on a
//   phone; this local companion records every call and answers the way the phone side does:
//   - analytics events are appended as JSON lines to analytics.jsonl in the data folder;
//   - notification requests and cancellations are recorded (a desktop has no scheduler); the
//     ones still scheduled are kept in notifications.json of the data folder, as a phone keeps
//     them after the app ends;
//   - shares are recorded and their text goes to the clipboard; a share may carry a file (a
//     recording), kept by path and put on the clipboard's last line;
//   - the device id is made once and kept in the data folder (device-id);
//   - the store page opens in the system browser when URLs may be opened, else it is recorded;
//   - the query is answered after a set delay (or never) by sending a named message with one
//     text argument ("onQuery") to the root node named by callInit.
//   When the companion is set up as unavailable, every call throws CompanionUnavailable, the
//   way a missing native class fails; the game's wrappers decide whether to swallow that.
//   Answers are delivered from a frame-loop hook after the Input stage, on the main thread.
// Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::companion {

struct Settings {
    bool available = true;
    // The query's answer text; none: the query is never answered.
    std::optional<std::string> queryAnswer = std::string();
    double queryDelaySeconds = 0.5;  // frame time from the request to the answer
    std::string queryMethod = "onQuery";
    std::string storeLink;           // what launchComment opens
    bool openUrls = false;           // false (headless, tests): links are only recorded
};

struct CompanionUnavailable : std::runtime_error {
    explicit CompanionUnavailable(const std::string& what) : std::runtime_error(what) {}
};

// Replaces the settings; recorded calls are kept.
void configure(Settings settings);
const Settings& settings();

// Throws CompanionUnavailable unless the named class exists (classes end in ".SDKHandleClass",
// ".NotificationClass" or ".ShareClass").
void bindClass(const std::string& className);

// ".SDKHandleClass"
void callInit(const std::string& receiverName);
void logEvent(const std::string& name, const std::string& paramsJson);
// Events reach analytics.jsonl from a thread of their own; this waits until all are there.
void flushEvents();
std::string deviceId();
void launchComment();
void getQuery();
// ".NotificationClass"
void setMessage(const std::string& requestJson);
void cancelAll();
// ".ShareClass". `file`: the path of a file the share sheet attaches, empty for none.
void shareText(const std::string& text, const std::string& file = {});
void shareImage(const std::vector<uint8_t>& image, int length);
void shareUrl(const std::string& link, const std::string& title, const std::string& description,
              const std::vector<uint8_t>* image, int length, const std::string& file = {});

// What the companion was asked in this run.
struct Notification {
    int id = 0;
    long long delaySeconds = 0;
    std::string title;
    std::string message;
    double requestedAt = 0;  // wall clock
    bool cancelled = false;
};
struct Share {
    std::string kind;  // "text", "image", "url"
    std::string text;  // text, or the description of a link
    std::string url;
    std::string title;
    int imageBytes = 0;
    std::string file;  // an attached file's path, empty for none
};
const std::vector<nlohmann::ordered_json>& analytics();  // {name, params}
const std::vector<Notification>& notifications();
const std::vector<Share>& shares();
const std::vector<std::string>& openedUrls();
const std::string& clipboard();
const std::string& receiver();
int queriesAsked();

// Adds the "analytics", "notifications", "companion" (receiver, queries asked, pending answers,
// opened links, clipboard) and "shares" sections to the automation state dump.
void installDumpSections();

// Tests: settings back to the defaults, records and pending answers dropped, hook forgotten.
void reset();

}  // namespace engine::companion

/*
 * Plays the phone's side of the game's native calls: each one is checked against the settings,
 * recorded in a single process-wide State and, where it reaches outside, carried on to files, SDL
 * or the browser. Answers to queries come later: getQuery queues one with a due time, and a frame
 * hook after the Input stage sends it to the node that callInit named. The accessors and the dump
 * sections read that same State. Nothing here takes a lock, so calls and frames belong on one
 * thread. reset() clears the memory only, not the files in the data folder.
 */
#include "platform-sim/Companion.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <openssl/rand.h>
#else
#include <sys/random.h>
#endif

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LineAppender.h"
#include "engine/Automation.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/Browser.h"
#endif

namespace engine::companion {
namespace {

constexpr std::string_view kModule = "companion";

// The receiver is not stored with the answer; deliverDue reads it when the answer falls due, so a
// later callInit also redirects answers already queued.
struct PendingAnswer {
    double dueAt = 0;  // on the companion's frame clock
    std::string method;
    std::string text;
};

struct State {
    Settings settings;
    std::string receiver;
    std::vector<nlohmann::ordered_json> analytics;
    std::vector<Notification> notifications;
    std::vector<Share> shares;
    std::vector<std::string> openedUrls;
    std::string clipboard;
    std::vector<PendingAnswer> pending;
    double frameClock = 0;  // unscaled frame time; device clock changes do not hurry answers
    // 0 means the hook is not installed.
    int hookId = 0;
    int queries = 0;
    // Unset until first asked for. An empty string in it means that no id could be made; that too
    // is kept, so it is not tried again before reset().
    std::optional<std::string> deviceId;
};

State& state() {
    static State s;
    return s;
}

// Called first by the functions that need the companion, so a call that throws has recorded
// nothing.
void requireAvailable(const char* call) {
    if (!state().settings.available)
        throw CompanionUnavailable(std::string("companion not reachable (") + call + ")");
}

// The size is compared first because the subtraction is unsigned and would wrap for a string
// shorter than the suffix.
bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Runs once a frame. Due answers are moved out of the queue before any is sent: a handler may call
// getQuery, which would grow the vector under the iterator. An answer queued by a handler
// therefore waits for a later frame, even with no delay.
void deliverDue(const FrameTime& t) {
    State& s = state();
    s.frameClock += t.unscaledDt;
    if (s.pending.empty()) return;
    std::vector<PendingAnswer> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->dueAt <= s.frameClock) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingAnswer& a : due) {
        // Looked up anew for each answer, since the handler before it may have changed the scene
        // or the receiver.
        Node* target = Scene::active().find(s.receiver);
        if (!target) {
            log::warn(kModule, "no receiver '" + s.receiver + "' for " + a.method + "; answer dropped");
            continue;
        }
        // Caught per answer, so one failing handler does not cost the others theirs.
        try {
            target->sendMessage(a.method, std::any(a.text));
        } catch (const std::exception& e) {
            log::error(kModule, a.method + " failed in the receiver: " + e.what());
        }
    }
}

// callInit and getQuery both come here, in either order. A second hook would advance frameClock
// twice a frame and halve every delay.
void ensureHook() {
    State& s = state();
    if (s.hookId == 0) s.hookId = FrameLoop::addAfter(Stage::Input, deliverDue);
}

// Gives 36 characters, or an empty string when there is no randomness to be had; the caller must
// check for that.
std::string newDeviceId() {
    unsigned char b[16];
#ifdef __EMSCRIPTEN__
    const bool random = RAND_bytes(b, sizeof b) == 1;
#else
    // The kernel's generator: on a first start OpenSSL's would be set up for these 16 bytes alone,
    // before the first frame.
    const bool random = getrandom(b, sizeof b, 0) == static_cast<ssize_t>(sizeof b);
#endif
    if (!random) {
        log::warn(kModule, "no random source for the device id");
        return {};
    }
    // Keeps the low four bits and sets the high ones: 0xa7 becomes 0x47. The next line fixes only
    // the top two bits: 0xff becomes 0xbf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // variant 1
    // 32 hex digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// Looser than what newDeviceId writes: hyphens may stand anywhere and the length is only capped. A
// stray carriage return or space fails it, and the id is then replaced by a new one.
bool plausibleId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

std::string loadOrMakeDeviceId() {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(paths::dataDir()) / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        // A missing, unreadable or implausible file falls through to a new id, which takes its
        // place.
        if (in && std::getline(in, id) && plausibleId(id)) return id;
    }
    std::string id = newDeviceId();
    if (id.empty()) return id;
    // Written beside and renamed over, so a crash never leaves half an id behind.
    const fs::path tmp = file.string() + ".tmp";
    {
        // The block ends before the rename, so the stream is closed and its text handed over by
        // then.
        std::ofstream out(tmp, std::ios::trunc);
        out << id << '\n';
        if (!out) {
            log::warn(kModule, "cannot write " + tmp.string() + "; the device id lasts this run only");
            return id;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    // The id still serves this run, but the next start will not find it.
    if (ec) log::warn(kModule, "cannot keep the device id: " + ec.message());
    return id;
}

void openUrl(const std::string& url) {
    state().openedUrls.push_back(url);
    if (!state().settings.openUrls) return;
#ifdef __EMSCRIPTEN__
    const bool allowed = url.rfind("https://", 0) == 0;  // a page served over https stays on https
#else
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
#endif
    if (!allowed) {
        log::warn(kModule, "refusing to open a link that is not a web page");
        return;
    }
#ifdef __EMSCRIPTEN__
    web::openUrl(url);  // a new tab that cannot reach back into the game's page
    return;
#endif
    if (SDL_OpenURL(url.c_str()) != 0)
        log::warn(kModule, std::string("cannot open the link: ") + SDL_GetError());
}

// The phone keeps its scheduled notifications after the app ends; so does this companion, in
// notifications.json of the data folder: the ones still scheduled, rewritten on every change.
void saveSchedule() {
    // Cancelled entries stay in memory but are left out here, so after cancelAll the file holds an
    // empty array. Text that is not valid UTF-8 gets replacement characters instead of making dump
    // throw.
    nlohmann::json out = nlohmann::json::array();
    for (const Notification& n : state().notifications)
        if (!n.cancelled)
            out.push_back({{"id", n.id},
                           {"delay", n.delaySeconds},
                           {"title", n.title},
                           {"message", n.message},
                           {"requestedAt", n.requestedAt}});
    // Written off the frame (a failure shows at the next event, as the analytics' do).
    detail::replaceFile(paths::dataDir() + "/notifications.json",
                        out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

// For the dump: unlike the saved schedule it keeps cancelled entries, with their flag.
nlohmann::json notificationsJson() {
    nlohmann::json out = nlohmann::json::array();
    for (const Notification& n : state().notifications)
        out.push_back({{"id", n.id},
                       {"delay", n.delaySeconds},
                       {"title", n.title},
                       {"message", n.message},
                       {"cancelled", n.cancelled}});
    return out;
}

}  // namespace

// Replaces the settings whole. Answers already queued keep the method, text and due time they were
// given.
void configure(Settings settings) {
    state().settings = std::move(settings);
}
const Settings& settings() {
    return state().settings;
}

void bindClass(const std::string& className) {
    requireAvailable("bind");
    // Only the ending counts, so any package name may precede it; the dot makes a bare class name
    // without a package fail.
    if (!endsWith(className, ".SDKHandleClass") && !endsWith(className, ".NotificationClass") &&
        !endsWith(className, ".ShareClass"))
        throw CompanionUnavailable("no companion class " + className);
}

void callInit(const std::string& receiverName) {
    requireAvailable("SDKHandleClassCallInit");
    state().receiver = receiverName;
    ensureHook();
}

void logEvent(const std::string& name, const std::string& paramsJson) {
    requireAvailable("FlurryLogEvent");
    // With exceptions turned off, bad JSON comes back as a discarded value. Valid JSON of another
    // kind is refused as well: [1,2] is kept as the string "[1,2]" under "unreadable".
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(paramsJson, nullptr, false);
    if (params.is_discarded() || !params.is_object()) {
        log::warn(kModule, "event " + name + " carries parameters that are not a JSON object");
        params = nlohmann::ordered_json{{"unreadable", paramsJson}};
    }
    nlohmann::ordered_json record{{"name", name}, {"params", params}};
    state().analytics.push_back(record);

    // The file's line carries the time, the record in memory does not. Dumped without indentation,
    // with line breaks inside strings escaped, each event takes exactly one line.
    nlohmann::ordered_json line{{"time", Clock::now()}, {"name", name}, {"params", params}};
    // Appended off the frame; a failure shows at the next event.
    if (const std::string failed = detail::takeAppendFailure(); !failed.empty())
        log::warn(kModule, "cannot append to " + failed);
    detail::appendLine(paths::dataDir() + "/analytics.jsonl",
                       line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

// Also waits for the notification schedule, which goes through the same queue.
void flushEvents() {
    detail::flushAppends();
}

std::string deviceId() {
    requireAvailable("GetDeviceId");
    State& s = state();
    // The file is read at most once until reset().
    if (!s.deviceId) s.deviceId = loadOrMakeDeviceId();
    return *s.deviceId;
}

void launchComment() {
    requireAvailable("launchComment");
    if (state().settings.storeLink.empty()) {
        log::warn(kModule, "no store link set; nothing to open");
        return;
    }
    openUrl(state().settings.storeLink);
}

void getQuery() {
    requireAvailable("getQuery");
    State& s = state();
    // Counted even when the settings hold no answer.
    ++s.queries;
    if (!s.settings.queryAnswer) return;  // this phone never answers
    // Asked at frame clock 12.0 with a delay of 0.5, the answer is due at 12.5 and goes out in the
    // first frame whose clock has reached that.
    s.pending.push_back(
        {s.frameClock + s.settings.queryDelaySeconds, s.settings.queryMethod, *s.settings.queryAnswer});
    ensureHook();
}

void setMessage(const std::string& requestJson) {
    requireAvailable("SetMessage");
    const auto req = nlohmann::json::parse(requestJson, nullptr, false);
    if (req.is_discarded() || !req.is_object()) {
        log::warn(kModule, "a notification request that is not a JSON object was ignored");
        return;
    }
    Notification n;
    // value() gives the default for an absent member but throws for one of the wrong kind. The
    // half-filled n is local, so a bad request leaves the list untouched.
    try {
        n.id = req.value("id", 0);
        // The default's type decides what is read: 0LL keeps long delays from being cut to an int.
        n.delaySeconds = req.value("time", 0LL);
        n.title = req.value("title", std::string());
        n.message = req.value("message", std::string());
    } catch (const nlohmann::json::exception&) {
        log::warn(kModule, "a notification request with members of the wrong kind was ignored");
        return;
    }
    n.requestedAt = Clock::now();
    // Requests with the same id are not merged; both stay scheduled.
    state().notifications.push_back(std::move(n));
    saveSchedule();
}

void cancelAll() {
    requireAvailable("CancelAll");
    // Marked rather than erased, so the list still tells what had been requested.
    for (Notification& n : state().notifications) n.cancelled = true;
    saveSchedule();
}

namespace {
// The non-empty parts, one a line.
std::string copied(std::initializer_list<const std::string*> parts) {
    std::string out;
    for (const std::string* p : parts) {
        if (p->empty()) continue;
        // The break goes between parts only: "Hi", "" and "/a.png" give two lines, with no blank
        // one.
        if (!out.empty()) out += "\n";
        out += *p;
    }
    return out;
}
}  // namespace

void shareText(const std::string& text, const std::string& file) {
    requireAvailable("SendTextToShareClass");
    // Filled by position: kind, text, url, title, image bytes, file. Reordering Share's strings
    // would still compile and mix them up.
    state().shares.push_back({"text", text, {}, {}, 0, file});
    state().clipboard = file.empty() ? text : copied({&text, &file});
#ifdef __EMSCRIPTEN__
    if (state().settings.openUrls) web::share(text, {});  // the browser's share sheet
#endif
}

// Only the length is recorded, not the image, and the clipboard stays as it was. The length may be
// less than the buffer holds.
void shareImage(const std::vector<uint8_t>& image, int length) {
    requireAvailable("SendImageToShareClass");
    if (length < 0 || static_cast<size_t>(length) > image.size())
        throw std::invalid_argument("image share: length " + std::to_string(length) + " beyond the image");
    state().shares.push_back({"image", {}, {}, {}, length, {}});
}

void shareUrl(const std::string& link, const std::string& title, const std::string& description,
              const std::vector<uint8_t>* image, int length, const std::string& file) {
    requireAvailable("SendURLToShareClass");
    // Without an image the length must be 0. With a 100-byte image, 40 passes and 101 throws,
    // before anything is recorded.
    if (length < 0 || (image ? static_cast<size_t>(length) > image->size() : length != 0))
        throw std::invalid_argument("link share: image length " + std::to_string(length) + " does not match");
    state().shares.push_back({"url", description, link, title, length, file});
    // What a share sheet's "copy" gives: the text, then the link (then the file's path).
    if (!file.empty())
        state().clipboard = copied({&description, &link, &file});
    else
        state().clipboard = description.empty() ? link : description + "\n" + link;
#ifdef __EMSCRIPTEN__
    if (state().settings.openUrls) web::share(description, link);  // the browser's share sheet
#endif
}

const std::vector<nlohmann::ordered_json>& analytics() {
    return state().analytics;
}
const std::vector<Notification>& notifications() {
    return state().notifications;
}
const std::vector<Share>& shares() {
    return state().shares;
}
const std::vector<std::string>& openedUrls() {
    return state().openedUrls;
}
const std::string& clipboard() {
    return state().clipboard;
}
const std::string& receiver() {
    return state().receiver;
}
int queriesAsked() {
    return state().queries;
}

// The sections read the State when a dump is made, so they stay good after reset().
void installDumpSections() {
    automation::setDumpSection("analytics", [] {
        // The records are ordered_json, another type than the dump's, hence the way through text.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : state().analytics)
            out.push_back(
                nlohmann::json::parse(e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        return out;
    });
    automation::setDumpSection("notifications", notificationsJson);
    automation::setDumpSection("companion", [] {
        return nlohmann::json{{"receiver", state().receiver},
                              {"queries", state().queries},
                              {"pendingAnswers", state().pending.size()},
                              {"openedUrls", state().openedUrls},
                              {"clipboard", state().clipboard}};
    });
    automation::setDumpSection("shares", [] {
        nlohmann::json out = nlohmann::json::array();
        for (const Share& s : state().shares)
            out.push_back({{"kind", s.kind},
                           {"text", s.text},
                           {"url", s.url},
                           {"title", s.title},
                           {"imageBytes", s.imageBytes},
                           {"file", s.file}});
        return out;
    });
}

void reset() {
    State& s = state();
    // Removed while its id is still known; once State is cleared, the old hook would run on beside
    // the next one.
    if (s.hookId != 0) FrameLoop::remove(s.hookId);
    s = State{};
}

}  // namespace engine::companion

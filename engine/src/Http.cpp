#include "engine/Http.h"

#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "CurlLibrary.h"

#include "engine/AppIdentity.h"
#include "engine/Clock.h"
#include "engine/Automation.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kModule = "http";

struct Transfer {
    int id = 0;
    HttpRequestDef def;     // kept until the transfer starts on the next poll
    bool started = false;
    bool released = false;
    CURL* easy = nullptr;
    Http::Callback done;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    std::string failed;  // set when the request could not be handed to curl at all
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct State {
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers;
    int nextId = 1;
    int hookId = 0;
    const curl::Library* curl = nullptr;  // loaded by the first request
};

State& state() {
    static State s;
    return s;
}

// curl may call this many times for one reply. The size is tested before appending, so body never
// grows past maxBody: with a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 ends
// the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl end the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Detaches the transfer from curl and from the automation pacing; the callback is not called.
void release(Transfer& t) {
    if (t.released) return;
    t.released = true;
    if (t.easy) {
        state().curl->multi_remove_handle(state().multi, t.easy);
        state().curl->easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    automation::endOutsideInput();
}

// Whether the library (curl, its global set-up and the TLS library's) can be used without making
// this frame wait: the first poll with a request starts loading it on a thread, so that neither
// the frame that asks (the remote switch is asked for on the first frame) nor the next one pays
// for it. On the virtual clock (headless) no frame is waited for, and one that passes while the
// library loads would be paced to real time for nothing: it is loaded in the frame.
bool libraryReady() {
    if (state().curl || Clock::isVirtual()) return true;
    curl::startLoading();
    return curl::loaded();
}

// Hands a queued request to curl.
void start(Transfer& t) {
    State& s = state();
    t.started = true;
    std::string why;
    if (!s.curl) s.curl = curl::library(why);
    if (s.curl && !s.multi) s.multi = s.curl->multi_init();
    if (s.curl && s.multi) t.easy = s.curl->easy_init();
    if (!t.easy) {
        t.failed = why.empty() ? "cannot start a transfer" : why;
        return;
    }
    const auto setopt = s.curl->easy_setopt;
    CURL* e = t.easy;
    const HttpRequestDef& def = t.def;
    setopt(e, CURLOPT_URL, def.url.c_str());
    setopt(e, CURLOPT_HTTPGET, 1L);
    // Only the web: a crafted address must not reach files, mail or other protocols.
    setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    setopt(e, CURLOPT_TIMEOUT_MS, def.timeoutMs);
    setopt(e, CURLOPT_CONNECTTIMEOUT_MS, def.connectTimeoutMs);
    setopt(e, CURLOPT_NOSIGNAL, 1L);
    setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    setopt(e, CURLOPT_WRITEDATA, &t);
    setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    setopt(e, CURLOPT_USERAGENT, appIdentity().userAgent.c_str());
    s.curl->multi_add_handle(s.multi, e);
}

HttpResponse responseOf(Transfer& t, CURLcode code) {
    HttpResponse r;
    long status = 0;
    state().curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    if (t.tooLarge) {
        r.error = "reply larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = t.errorBuffer[0] ? t.errorBuffer : state().curl->easy_strerror(code);
    } else if (r.status < 200 || r.status >= 300) {
        // No redirect is followed, so a 3xx body is the redirect page, never the answer.
        r.error = "HTTP status " + std::to_string(r.status);
    }
    return r;
}

void ensureHook() {
    State& s = state();
    if (s.hookId != 0) return;
    s.hookId = FrameLoop::addAfter(Stage::Input, [](const FrameTime&) { Http::poll(); });
}

}  // namespace

int Http::get(const HttpRequestDef& def, Callback done) {
    ZW_ASSERT(static_cast<bool>(done), "Http::get needs a callback for the answer");
    State& s = state();
    auto t = std::make_unique<Transfer>();
    t->id = s.nextId++;
    t->def = def;
    t->done = std::move(done);
    t->maxBody = def.maxBodyBytes;
    const int id = t->id;
    automation::beginOutsideInput();
    s.transfers.emplace(id, std::move(t));
    ensureHook();
    return id;
}

bool Http::isAllowedBase(const std::string& url) {
    // A check of the address's start, strict enough that curl can only read the same host out of
    // it: no space, control character, backslash or non-ASCII byte anywhere, and no user info
    // (which hides the real host, "http://localhost:1@127.0.0.2", and would be logged with it).
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f || c == '\\') return false;
    std::string lower = url;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool https = lower.rfind("https://", 0) == 0;
    if (!https && lower.rfind("http://", 0) != 0) return false;
    const size_t from = https ? 8 : 7;
    const std::string authority = lower.substr(from, lower.find_first_of("/?#", from) - from);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    // The host, then at most a port of digits.
    const size_t hostEnd = authority[0] == '[' ? authority.find(']') + 1 : authority.find(':');
    if (hostEnd == 0) return false;  // an unclosed "["
    const std::string host = authority.substr(0, hostEnd);
    const std::string port = hostEnd < authority.size() ? authority.substr(hostEnd) : "";
    if (host.empty() || (!port.empty() && (port[0] != ':' || port.find_first_not_of("0123456789", 1) != std::string::npos)))
        return false;
    if (https) return true;
    // Plain http carries the answer unprotected, so it is only for a server on this machine.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Drops the callback uncalled. An unknown id is ignored, and so is one whose answer poll() has
// already collected: that answer is still delivered.
void Http::cancel(int id) {
    State& s = state();
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return;
    release(*it->second);
    s.transfers.erase(it);
}

int Http::pendingCount() { return static_cast<int>(state().transfers.size()); }

void Http::poll() {
    State& s = state();
    for (auto& [id, t] : s.transfers)
        if (!t->started && libraryReady()) start(*t);
    if (s.multi && !s.transfers.empty()) {
        int running = 0;
        s.curl->multi_perform(s.multi, &running);
    }

    // Collect first, deliver after: a callback may start or cancel requests.
    std::vector<std::pair<Http::Callback, HttpResponse>> finished;
    for (auto it = s.transfers.begin(); it != s.transfers.end();) {
        Transfer& t = *it->second;
        if (t.failed.empty()) {
            ++it;
            continue;
        }
        HttpResponse r;
        r.error = t.failed;
        finished.emplace_back(std::move(t.done), std::move(r));
        release(t);
        it = s.transfers.erase(it);
    }
    int left = 0;
    while (s.multi) {
        CURLMsg* msg = s.curl->multi_info_read(s.multi, &left);
        if (!msg) break;
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto it = s.transfers.begin(); it != s.transfers.end(); ++it) {
            if (it->second->easy != msg->easy_handle) continue;
            Transfer& t = *it->second;
            HttpResponse r = responseOf(t, msg->data.result);
            finished.emplace_back(std::move(t.done), std::move(r));
            release(t);
            s.transfers.erase(it);
            break;
        }
    }

    for (auto& [done, response] : finished) {
        try {
            done(response);
        } catch (const std::exception& e) {
            log::error(kModule, std::string("an answer's handler failed: ") + e.what());
        } catch (...) {
            log::error(kModule, "an answer's handler failed");
        }
    }

    if (s.transfers.empty() && s.hookId != 0) {
        FrameLoop::remove(s.hookId);
        s.hookId = 0;
    }
}

// Drops pending requests without calling their callbacks. The multi handle and nextId stay, so an
// old id is not handed out again.
void Http::reset() {
    State& s = state();
    for (auto& [id, t] : s.transfers) release(*t);
    s.transfers.clear();
    if (s.hookId != 0) FrameLoop::remove(s.hookId);
    s.hookId = 0;
}

}  // namespace engine

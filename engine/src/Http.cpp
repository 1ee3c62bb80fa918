#include "engine/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/AppIdentity.h"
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
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct State {
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers;
    int nextId = 1;
    int hookId = 0;
};

State& state() {
    static State s;
    return s;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
        curl_multi_remove_handle(state().multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    automation::endOutsideInput();
}

// Hands a queued request to curl. The first one pays for curl's global set-up and the TLS
// library's, which is why it happens here, on the poll after get(), and not in the frame that
// asked: the remote switch is asked for on the first frame, which must not wait for it.
void start(Transfer& t) {
    State& s = state();
    globalInit();
    if (!s.multi) s.multi = curl_multi_init();
    t.started = true;
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    const HttpRequestDef& def = t.def;
    curl_easy_setopt(e, CURLOPT_URL, def.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Only the web: a crafted address must not reach files, mail or other protocols.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, def.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, def.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, appIdentity().userAgent.c_str());
    curl_multi_add_handle(s.multi, e);
}

HttpResponse responseOf(Transfer& t, CURLcode code) {
    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    if (t.tooLarge) {
        r.error = "reply larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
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
    // libcurl's own parser: the host checked is the host curl connects to, whatever user info,
    // port or encoding the text carries ("http://localhost:1@127.0.0.2" is 127.0.0.2).
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    auto part = [&](CURLUPart which) {
        char* value = nullptr;
        std::string text;
        if (curl_url_get(parsed, which, &value, 0) == CURLUE_OK && value) text = value;
        curl_free(value);
        return text;
    };
    bool allowed = false;
    if (url.find_first_of(" \t\r\n") == std::string::npos &&
        curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        const std::string scheme = part(CURLUPART_SCHEME);
        std::string host = part(CURLUPART_HOST);
        for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // User info would also end up in the log with the host: no address carries any.
        const bool userInfo = !part(CURLUPART_USER).empty() || !part(CURLUPART_PASSWORD).empty();
        if (!host.empty() && !userInfo) {
            if (scheme == "https") allowed = true;
            // Plain http carries the answer unprotected, so it is only for a server on this machine.
            if (scheme == "http") allowed = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
        }
    }
    curl_url_cleanup(parsed);
    return allowed;
}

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
        if (!t->started) start(*t);
    if (s.multi && !s.transfers.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
    }

    // Collect first, deliver after: a callback may start or cancel requests.
    std::vector<std::pair<Http::Callback, HttpResponse>> finished;
    int left = 0;
    while (s.multi) {
        CURLMsg* msg = curl_multi_info_read(s.multi, &left);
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

void Http::reset() {
    State& s = state();
    for (auto& [id, t] : s.transfers) release(*t);
    s.transfers.clear();
    if (s.hookId != 0) FrameLoop::remove(s.hookId);
    s.hookId = 0;
}

}  // namespace engine

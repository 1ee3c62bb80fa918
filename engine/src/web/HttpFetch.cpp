// Http in the browser: requests go through the page's XMLHttpRequest (emscripten_fetch), with no
// thread. Answers arrive from the browser's event loop between frames; they are kept and handed
// over from the frame-loop hook, so callbacks run at the same point of a frame as on the desktop.
// The rules are the desktop's: only http and https, a 2xx status or it failed, the body capped
// (checked once it arrived: the browser gives no earlier look), the whole transfer timed. One
// difference the browser imposes: it follows redirects itself, and the page's own origin rules
// (CORS) decide which servers may answer at all.
#include "engine/Http.h"

#include <emscripten/fetch.h>

#include <emscripten.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/Automation.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kModule = "http";

struct Transfer {
    int id = 0;
    emscripten_fetch_t* fetch = nullptr;
    Http::Callback done;
    std::size_t maxBody = 0;
    bool finished = false;
    HttpResponse response;
};

struct State {
    std::map<int, std::unique_ptr<Transfer>> transfers;
    int nextId = 1;
    int hookId = 0;
};

State& state() {
    static State s;
    return s;
}

void ensureHook() {
    State& s = state();
    if (s.hookId != 0) return;
    s.hookId = FrameLoop::addAfter(Stage::Input, [](const FrameTime&) { Http::poll(); });
}

void onDone(emscripten_fetch_t* f, bool transportOk) {
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(f->userData));
    State& s = state();
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) { emscripten_fetch_close(f); return; }
    Transfer& t = *it->second;
    HttpResponse& r = t.response;
    r.status = f->status;
    if (static_cast<std::size_t>(f->numBytes) > t.maxBody) {
        r.error = "reply larger than " + std::to_string(t.maxBody) + " bytes";
    } else {
        r.body.assign(f->data ? f->data : "", static_cast<std::size_t>(f->numBytes));
        if (!transportOk && f->status == 0) r.error = "no answer (network error or timeout)";
        else if (f->status < 200 || f->status >= 300) r.error = "HTTP status " + std::to_string(f->status);
    }
    emscripten_fetch_close(f);
    t.fetch = nullptr;
    t.finished = true;
    automation::endOutsideInput();
}

void onSuccess(emscripten_fetch_t* f) { onDone(f, true); }
void onError(emscripten_fetch_t* f) { onDone(f, false); }

bool speaksWeb(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// The browser's own URL parser, so the host checked is the one the request goes to: 2 https,
// 1 plain http to this machine, 0 anything else (user info, no host, other schemes).
// clang-format off
EM_JS(int, zw_allowed_base, (const char* text), {
    var u;
    try { u = new URL(UTF8ToString(text)); } catch (e) { return 0; }
    if (!u.hostname || u.username || u.password) return 0;
    if (u.protocol === "https:") return 2;
    var h = u.hostname.toLowerCase();
    if (u.protocol === "http:" && (h === "127.0.0.1" || h === "localhost" || h === "[::1]")) return 1;
    return 0;
});
// clang-format on

}  // namespace

int Http::get(const HttpRequestDef& def, Callback done) {
    ZW_ASSERT(static_cast<bool>(done), "Http::get needs a callback for the answer");
    State& s = state();
    auto t = std::make_unique<Transfer>();
    t->id = s.nextId++;
    t->done = std::move(done);
    t->maxBody = def.maxBodyBytes;
    const int id = t->id;
    automation::beginOutsideInput();
    if (!speaksWeb(def.url)) {
        t->finished = true;
        t->response.error = "only http and https are spoken";
        automation::endOutsideInput();
    } else {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(def.timeoutMs);
        attr.onsuccess = onSuccess;
        attr.onerror = onError;
        attr.userData = reinterpret_cast<void*>(static_cast<intptr_t>(id));
        s.transfers.emplace(id, std::move(t));
        s.transfers[id]->fetch = emscripten_fetch(&attr, def.url.c_str());
        ensureHook();
        return id;
    }
    s.transfers.emplace(id, std::move(t));
    ensureHook();
    return id;
}

bool Http::isAllowedBase(const std::string& url) {
    if (url.find_first_of(" \t\r\n") != std::string::npos) return false;
    return zw_allowed_base(url.c_str()) != 0;
}

void Http::cancel(int id) {
    State& s = state();
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return;
    if (it->second->fetch) {
        emscripten_fetch_close(it->second->fetch);  // aborts the request; no callback follows
        automation::endOutsideInput();
    }
    s.transfers.erase(it);
}

int Http::pendingCount() { return static_cast<int>(state().transfers.size()); }

void Http::poll() {
    State& s = state();
    std::vector<std::pair<Http::Callback, HttpResponse>> finished;
    for (auto it = s.transfers.begin(); it != s.transfers.end();) {
        if (it->second->finished) {
            finished.emplace_back(std::move(it->second->done), std::move(it->second->response));
            it = s.transfers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [done, response] : finished) {
        try {
            done(response);
        } catch (const std::exception& e) {
            log::error(kModule, std::string("an answer's handler failed: ") + e.what());
        }
    }
    if (s.transfers.empty() && s.hookId != 0) {
        FrameLoop::remove(s.hookId);
        s.hookId = 0;
    }
}

void Http::reset() {
    State& s = state();
    for (auto& [id, t] : s.transfers)
        if (t->fetch) emscripten_fetch_close(t->fetch);
    s.transfers.clear();
    if (s.hookId != 0) FrameLoop::remove(s.hookId);
    s.hookId = 0;
}

}  // namespace engine

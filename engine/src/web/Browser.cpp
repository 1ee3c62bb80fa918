/*
 * Keeps a folder of the page's memory file system in the browser's IndexedDB, and reaches the
 * clipboard and share sheet, through short pieces of JavaScript. Loading and write-backs finish
 * later, from the browser's event loop: the JavaScript then calls the exported C functions at the
 * end, which run the ready callback or start the next write-back. One State object carries this
 * between calls.
 */
#include "engine/web/Browser.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace engine::web {
namespace {

constexpr std::string_view kModule = "web";

struct State {
    std::function<void()> ready;
    std::string clipboard;
    bool syncing = false;
    // However many requests arrive during a write-back, this one flag stands for them all.
    bool again = false;
    int started = 0;
    int done = 0;
};

State& state() {
    static State s;
    return s;
}

// clang-format off
EM_JS(void, zw_mount_idbfs, (const char* folder), {
    var path = UTF8ToString(folder);
    try { FS.mkdirTree(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
        if (err) console.warn("storage: the saved data could not be read: " + err);
        _zw_web_storage_loaded(err ? 0 : 1);
    });
});

EM_JS(void, zw_sync_idbfs, (), {
    FS.syncfs(false, function(err) {
        if (err) console.warn("storage: the data could not be saved: " + err);
        _zw_web_storage_synced(err ? 0 : 1);
    });
});

EM_JS(void, zw_write_clipboard, (const char* text), {
    var t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(t).catch(function(e) { console.warn("clipboard: not available: " + e); });
});

// Returns 1 when the share sheet was asked, 0 when the browser has none.
EM_JS(int, zw_share, (const char* text, const char* url), {
    var data = { text: UTF8ToString(text) };
    var u = UTF8ToString(url);
    if (u) data.url = u;
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 0;
    navigator.share(data).catch(function(e) {});
    return 1;
});
// clang-format on

void startSync() {
    State& s = state();
    s.syncing = true;
    // Cleared before the write-back begins, so only a later request asks for another.
    s.again = false;
    ++s.started;
    zw_sync_idbfs();
}

}  // namespace

void mountStorage(const std::string& folder, std::function<void()> ready) {
    state().ready = std::move(ready);
    zw_mount_idbfs(folder.c_str());
}

void syncStorage() {
    State& s = state();
    if (s.syncing) {
        // Three calls in a row start one write-back now and one when it ends: started reaches 2,
        // not 3.
        s.again = true;
        return;
    }
    startSync();
}

int storageSyncsStarted() { return state().started; }
int storageSyncsDone() { return state().done; }

std::string clipboardText() { return state().clipboard; }

void copyToClipboard(std::string_view text) {
    // clipboardText answers from this copy, so it knows only what the program itself copied.
    state().clipboard = std::string(text);
    zw_write_clipboard(state().clipboard.c_str());
}

void share(const std::string& text, const std::string& url) {
    if (zw_share(text.c_str(), url.c_str())) return;
    copyToClipboard(url.empty() ? text : text.empty() ? url : text + "\n" + url);
}

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void zw_web_storage_loaded(int ok) {
    using namespace engine::web;
    if (!ok) engine::log::warn(kModule, "the browser keeps no saved game here; starting afresh");
    // Runs after a failed load too, so the program still starts.
    auto ready = std::move(state().ready);
    if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void zw_web_storage_synced(int ok) {
    using namespace engine::web;
    State& s = state();
    s.syncing = false;
    // Counts failed write-backs as well, so done catches up with started either way.
    ++s.done;
    if (!ok) engine::log::warn(kModule, "the browser did not take the saved game");
    if (s.again) startSync();
}

}

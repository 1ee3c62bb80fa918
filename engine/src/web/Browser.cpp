#include "engine/web/Browser.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/Log.h"

namespace engine::web {
namespace {

constexpr std::string_view kModule = "web";

struct State {
    std::function<void()> ready;
    std::string folder;
    // The folder's files as the last write-back began: path -> size and time of last change.
    std::map<std::string, std::string> writtenBack;
    std::string siteHost;
    std::string clipboard;
    bool syncing = false;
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

// Returns 1 when the share sheet was asked, 0 when the browser has none. A sheet that fails
// (not the player closing it) copies `copy` instead.
EM_JS(int, zw_share, (const char* text, const char* url, const char* copy), {
    var data = { text: UTF8ToString(text) };
    var u = UTF8ToString(url);
    var fallback = UTF8ToString(copy);
    if (u) data.url = u;
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 0;
    navigator.share(data).catch(function(e) {
        if (e && e.name === 'AbortError') return;
        if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(fallback).catch(function() {});
    });
    return 1;
});

EM_JS(char*, zw_page_folder, (), {
    var href = String(location.href).split('#')[0].split('?')[0];
    return stringToNewUTF8(href.substring(0, href.lastIndexOf('/')));
});

// 1 when the browser took the link. https: a new tab that cannot reach back into the game's
// page; mailto: handed to the mail program in place (a new tab would stay empty).
EM_JS(int, zw_open_url, (const char* link), {
    var url = UTF8ToString(link);
    if (/^mailto:/i.test(url)) {
        var a = document.createElement('a');
        a.href = url;
        a.rel = 'noopener';
        a.click();
        return 1;
    }
    window.open(url, '_blank', 'noopener,noreferrer');
    return 1;  // with noopener the browser answers null whether or not it opened the tab
});

EM_JS(void, zw_vibrate, (int ms), {
    if (navigator.vibrate) try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

// A file's size and time of its last change ("" when it is not there).
std::string stamp(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    return std::to_string(static_cast<unsigned long long>(size)) + ' ' + std::to_string(static_cast<long long>(time));
}

std::map<std::string, std::string> folderStamps(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) out[it->path().string()] = stamp(it->path());
    return out;
}

void startSync() {
    State& s = state();
    s.writtenBack = folderStamps(s.folder);
    s.syncing = true;
    s.again = false;
    ++s.started;
    zw_sync_idbfs();
}

}  // namespace

void mountStorage(const std::string& folder, std::function<void()> ready) {
    state().ready = std::move(ready);
    state().folder = folder;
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

void syncStorageIfChanged(const std::string& file) {
    State& s = state();
    if (s.again) return;  // a write-back is already asked for
    const auto it = s.writtenBack.find(file);
    if (stamp(file) == (it == s.writtenBack.end() ? std::string() : it->second)) return;
    syncStorage();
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
    const std::string copy = url.empty() ? text : text.empty() ? url : text + "\n" + url;
    state().clipboard = copy;
    if (zw_share(text.c_str(), url.c_str(), copy.c_str())) return;
    copyToClipboard(copy);
}

std::string pageFolder() {
    char* folder = zw_page_folder();
    std::string out = folder ? folder : "";
    free(folder);
    return out;
}

void setSiteHost(const std::string& host) {
    state().siteHost = host;
    while (!state().siteHost.empty() && state().siteHost.back() == '/') state().siteHost.pop_back();
}

bool openUrl(const std::string& url) {
    const std::string& host = state().siteHost;
    std::string link = url;
    if (!host.empty() && link.rfind(host, 0) == 0 && (link.size() == host.size() || link[host.size()] == '/'))
        link = pageFolder() + link.substr(host.size());
    return zw_open_url(link.c_str()) != 0;
}

void vibrate(int ms) { zw_vibrate(ms); }

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void zw_web_storage_loaded(int ok) {
    using namespace engine::web;
    if (!ok) engine::log::warn(kModule, "the browser keeps no saved game here; starting afresh");
    // What was read in is what the store holds: no write-back is owed for it.
    state().writtenBack = folderStamps(state().folder);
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

#include "CurlLibrary.h"

#include "LateLibrary.h"

#include "engine/Log.h"

namespace engine::curl {
namespace {

// The soname of every libcurl since 7.16; the package's dependencies name it.
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
    Library library{};
    bool ok = false;
    std::string why;
};

// On the loading thread: the loader and curl's own set-up (with the TLS library's), nothing of
// the engine's.
Loaded load() {
    Loaded out;
    void* handle = late_library::open(kSoname, out.why);
    if (!handle) return out;
    Library& l = out.library;
    bool all = true;
    all &= late_library::find(handle, kSoname, "curl_global_init", l.global_init, out.why);
    all &= late_library::find(handle, kSoname, "curl_easy_init", l.easy_init, out.why);
    all &= late_library::find(handle, kSoname, "curl_easy_setopt", l.easy_setopt, out.why);
    all &= late_library::find(handle, kSoname, "curl_easy_getinfo", l.easy_getinfo, out.why);
    all &= late_library::find(handle, kSoname, "curl_easy_strerror", l.easy_strerror, out.why);
    all &= late_library::find(handle, kSoname, "curl_easy_cleanup", l.easy_cleanup, out.why);
    all &= late_library::find(handle, kSoname, "curl_multi_init", l.multi_init, out.why);
    all &= late_library::find(handle, kSoname, "curl_multi_add_handle", l.multi_add_handle, out.why);
    all &= late_library::find(handle, kSoname, "curl_multi_remove_handle", l.multi_remove_handle, out.why);
    all &= late_library::find(handle, kSoname, "curl_multi_perform", l.multi_perform, out.why);
    all &= late_library::find(handle, kSoname, "curl_multi_info_read", l.multi_info_read, out.why);
    if (!all) return out;  // left loaded: nothing of it ran, and it is not worth the unload
    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.why = "libcurl's set-up failed";
        return out;
    }
    out.ok = true;
    return out;
}

late_library::Background<Loaded> g_loading{load};

}  // namespace

void startLoading() { g_loading.start(); }

bool loaded() { return g_loading.ready(); }

const Library* library(std::string& why) {
    static const Loaded* loaded = [] {
        const Loaded* l = &g_loading.get();
        if (!l->ok) log::warn("http", l->why + "; no request can be made");
        return l;
    }();
    if (!loaded->ok) {
        why = loaded->why;
        return nullptr;
    }
    return &loaded->library;
}

}  // namespace engine::curl

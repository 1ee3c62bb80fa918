// The HTTP client's library, loaded on the first request rather than at every start: libcurl
// and its TLS stack map some two dozen shared libraries, and most runs never fetch anything
// before their first frame. Only the calls Http.cpp makes are looked up; the header gives
// their types, nothing is linked. Main thread only (Http's), but for the loading thread itself.
#pragma once
#include <curl/curl.h>

#include <string>

namespace engine::curl {

struct Library {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
};

// Starts loading and setting up the library (curl_global_init) on a thread of its own, so that
// no frame pays for it (some 10 ms of mapping and relocating); later calls do nothing.
void startLoading();
// Whether the loading has ended, so that library() answers without waiting.
bool loaded();
// The library, loaded and set up (waiting for the loading thread, or loading it here if
// startLoading() was not called); null when it cannot be loaded, and then `why` says why (every
// later call answers the same).
const Library* library(std::string& why);

}  // namespace engine::curl

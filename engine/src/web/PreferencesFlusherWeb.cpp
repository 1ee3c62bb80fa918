// The preference store's syncer in the browser: no thread. The store file already sits in the
// page's memory file system once written and renamed; what "stable storage" means here is the
// browser's IndexedDB, reached by writing the mounted data folder back (engine/web/Browser.h).
// Every submitted file asks for one write-back; the browser coalesces them (one in flight, at
// most one queued), so the newest store always lands there.
#include <unistd.h>

// The desktop syncer's bookkeeping fields have no use here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "PreferencesFlusher.h"
#include "engine/web/Browser.h"

namespace engine::detail {

PreferencesFlusher& PreferencesFlusher::instance() {
    static PreferencesFlusher flusher;
    return flusher;
}

PreferencesFlusher::PreferencesFlusher() : owner_(::getpid()) {}

PreferencesFlusher::~PreferencesFlusher() = default;

void PreferencesFlusher::stopAtExit() {}

void PreferencesFlusher::submit(int fileFd, int dirFd) {
    if (fileFd >= 0) ::close(fileFd);
    if (dirFd >= 0) ::close(dirFd);
    ++submitted_;
    web::syncStorage();
}

// The write-back finishes between frames; nothing here can wait for it without blocking the
// page, and a page closed meanwhile keeps the previous store, which is whole.
bool PreferencesFlusher::waitIdle(std::string& error) {
    error.clear();
    return true;
}

bool PreferencesFlusher::failed() { return false; }

void PreferencesFlusher::run() {}

}  // namespace engine::detail

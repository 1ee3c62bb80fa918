// The preference store's writer in the browser: no thread. The store file is replaced in the
// page's memory file system at once (no disk there); what "stable storage" means here is the
// browser's IndexedDB, reached by writing the mounted data folder back (engine/web/Browser.h).
// Every submission asks for one write-back; the browser coalesces them (one in flight, at most
// one queued), so the newest store always lands there.
#include <unistd.h>

// The desktop writer's bookkeeping fields have no use here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "PreferencesFlusher.h"
#include "PreferencesWrite.h"
#include "engine/web/Browser.h"

namespace engine::detail {

PreferencesFlusher& PreferencesFlusher::instance() {
    static PreferencesFlusher flusher;
    return flusher;
}

PreferencesFlusher::PreferencesFlusher() : owner_(::getpid()) {}

PreferencesFlusher::~PreferencesFlusher() = default;

void PreferencesFlusher::stopAtExit() {}

void PreferencesFlusher::submit(const std::string& dir, std::string text) {
    StoreWrite result = replaceStoreFile(dir, text);
    if (result.fileFd < 0) {
        writeFailure_ = result.error;
        return;
    }
    ::close(result.fileFd);
    writeFailure_.clear();
    ++submitted_;
    web::syncStorage();
}

// The write-back finishes between frames; nothing here can wait for it without blocking the
// page, and a page closed meanwhile keeps the previous store, which is whole.
bool PreferencesFlusher::waitIdle(std::string& error) {
    error = writeFailure_;
    return error.empty();
}

std::string PreferencesFlusher::failure() {
    return writeFailure_;
}

void PreferencesFlusher::run() {}
void PreferencesFlusher::writePending(std::unique_lock<std::mutex>&) {}
void PreferencesFlusher::syncWritten(std::unique_lock<std::mutex>&) {}
int PreferencesFlusher::folderFd(const std::string&) {
    return -1;
}

}  // namespace engine::detail

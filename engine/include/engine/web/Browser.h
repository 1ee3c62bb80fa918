// Browser: what the web build needs from the page around it (web build only; the desktop has
// no such header in its build).
//   - Storage: the data folder lives in the browser's persistent file system (IndexedDB behind
//     emscripten's IDBFS). mountStorage() loads it before the game starts; syncStorage() writes
//     the folder back. One write-back runs at a time; asking during one queues exactly one more,
//     so the newest files always reach the browser's store. syncStorageIfChanged() is for a page
//     going away: it writes back only when a given file changed since the last write-back
//     began. WebKit keeps a page left by navigation suspended, and a write-back caught in that
//     page never ends: every later page of the site would wait on the store for good. So a
//     page that goes away writes back only what the player would lose (the saved game); other
//     files written as it goes (logs) go with the next write-back.
//   - Clipboard and share: the page's clipboard (navigator.clipboard) and share sheet
//     (navigator.share; where there is none, or it fails, the text is copied, once).
//   - Links: a web page opens in a new tab without a way back into ours (noopener); a mail
//     link goes to the mail program without leaving an empty tab. Links to the build's own
//     server host (the terms and privacy pages) open from the site the page came from.
//   - Vibration: navigator.vibrate where the browser has it.
// Main thread only; the browser's answers arrive between frames.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::web {

// Mounts the persistent file system at `folder` (created when missing) and reads it in; `ready`
// runs once that is done. A browser that keeps nothing (private mode) still runs the game: the
// failure is logged and the folder starts empty.
void mountStorage(const std::string& folder, std::function<void()> ready);
// Writes the mounted folder back to the browser's store soon (see above).
void syncStorage();
// The same, unless `file` (in the folder) is as it was when the last write-back began.
void syncStorageIfChanged(const std::string& file);
// Write-backs started and finished so far (the state dump, tests).
int storageSyncsStarted();
int storageSyncsDone();

// The clipboard as the game sees it: the page's clipboard is written; reading it needs a
// permission prompt, so get answers the text last copied in this page.
std::string clipboardText();
void copyToClipboard(std::string_view text);
// The browser's share sheet where it has one, else the clipboard.
void share(const std::string& text, const std::string& url);

// The folder the page was loaded from, with its trailing '/' dropped
// ("https://example.org/games/zestwick").
std::string pageFolder();
// Links that start with `host` open under pageFolder() instead (the site serves its own terms,
// privacy page and remote switch).
void setSiteHost(const std::string& host);
// Opens an https or mailto link as described above; false when the browser refused.
bool openUrl(const std::string& url);
// One vibration of `ms` milliseconds where the browser can.
void vibrate(int ms);

}  // namespace engine::web

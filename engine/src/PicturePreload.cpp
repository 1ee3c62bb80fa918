#include "PicturePreload.h"

#include <SDL.h>
#if ZW_THREADS && defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Preload.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Pictures decoded but not uploaded yet, at most: bounds the pixels held outside textures.
constexpr size_t kDecodedAhead = 6;
// Paths resolved to files per frame (those of listed folders were looked up on the worker; a
// path asked for by name costs a look at its file's header).
constexpr int kResolvedPerFrame = 16;
// Without a worker thread: how long a frame may spend decoding queued pictures.
[[maybe_unused]] constexpr int kMainLoopDecodeMs = 4;

struct List {
    std::vector<std::string> paths;  // in the order asked
    std::unordered_map<std::string, size_t> index;
    std::vector<std::string> folders;  // not listed yet
    std::vector<std::string> foldersSeen;
    size_t decodedInFrame = 0;
    bool offScreenAhead = false;
    PicturePreloader* active = nullptr;
};

List& list() {
    static List l;
    return l;
}

void addPath(const std::string& path) {
    List& l = list();
    if (l.index.emplace(path, l.paths.size()).second) l.paths.push_back(path);
}

#if !ZW_THREADS
// Folders become their pictures once the first frame is out: listing reads folders.
void listFolders() {
    List& l = list();
    std::vector<std::string> folders;
    folders.swap(l.folders);
    for (const std::string& folder : folders)
        for (const std::string& path : Resources::listSprites(folder)) addPath(path);
}
#endif

}  // namespace

namespace preload {

void pictures(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (!path.empty()) addPath(path);
}

void folders(const std::vector<std::string>& folders) {
    List& l = list();
    for (const std::string& folder : folders) {
        if (std::find(l.foldersSeen.begin(), l.foldersSeen.end(), folder) != l.foldersSeen.end()) continue;
        l.foldersSeen.push_back(folder);
        l.folders.push_back(folder);
    }
}

Progress progress() {
    const List& l = list();
    Progress p;
    p.total = l.paths.size() + l.folders.size();
    p.ready = l.active && l.active->ahead() ? std::min(l.active->readyCount(), p.total) : p.total;
    return p;
}

size_t decodedInFrame() {
    return list().decodedInFrame;
}

void setOffScreenAhead(bool on) {
    list().offScreenAhead = on;
}

}  // namespace preload

void setActivePreloader(PicturePreloader* preloader) {
    list().active = preloader;
}

void countDecodedInFrame() {
    ++list().decodedInFrame;
}

bool offScreenAhead() {
    return list().offScreenAhead;
}

PicturePreloader::PicturePreloader(bool ahead) : ahead_(ahead) {
#if ZW_THREADS
    // Started here, before the first frame: a thread's start may wait for the loader's lock,
    // which a frame must not.
    if (ahead_)
        worker_ = std::thread([this] {
        // Decoding yields to the frame: the main thread and the GL's own threads go first.
#ifdef __linux__
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
            work();
        });
#endif
}

PicturePreloader::~PicturePreloader() {
    stop();
    for (Decoded& d : outbox_) freeDecoded(d.picture);
}

void PicturePreloader::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        inbox_.clear();
    }
    wake_.notify_all();
#if ZW_THREADS
    if (worker_.joinable()) worker_.join();
#endif
}

bool PicturePreloader::beginFrame(const HasFn& has) {
    if (!ahead_) return false;
    // The first frame shows what start-up made; the preload starts once it is on screen.
    if (++frames_ < 2) return false;
#if ZW_THREADS
    exchangeFolders();
#else
    if (!list().folders.empty()) listFolders();
#endif
    feed(has);
#if !ZW_THREADS
    // No worker: the main loop decodes what is queued for a few milliseconds a frame. One picture
    // a frame kept the menu's loading bar waiting for five seconds and more on a phone.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMainLoopDecodeMs);
    while (!inbox_.empty() && std::chrono::steady_clock::now() < until) {
        Job job = std::move(inbox_.front());
        inbox_.pop_front();
        outbox_.push_back({job.path, decodePicture(job.file, false)});
    }
#endif
    return true;
}

std::optional<PicturePreloader::Decoded> PicturePreloader::nextDecoded() {
    std::optional<Decoded> out;
    {
        // The worker holds the lock only for a moment, but at its lower priority it may be
        // put aside in that moment: a frame never waits for it, it tries again next frame.
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (!lock || outbox_.empty()) return out;
        out = std::move(outbox_.front());
        outbox_.pop_front();
    }
    wake_.notify_one();
    return out;
}

void PicturePreloader::feed(const HasFn& has) {
    const List& l = list();
    ready_.resize(l.paths.size(), false);
    int resolved = 0;
    while (cursor_ < l.paths.size() && resolved < kResolvedPerFrame) {
        {
            std::unique_lock lock(mutex_, std::try_to_lock);
            if (!lock || inbox_.size() + outbox_.size() + (busy_.empty() ? 0 : 1) >= kDecodedAhead) break;
        }
        const std::string& path = l.paths[cursor_++];
        if (has(path)) {
            settled(path);
            continue;
        }
        ++resolved;
        const SpritePtr sprite = Resources::sprite(path);  // a missing one is logged there
        if (!sprite) {
            settled(path);
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            inbox_.push_back({path, sprite->file});
        }
        wake_.notify_one();
    }
}

void PicturePreloader::exchangeFolders() {
    List& l = list();
    // The folders stay in the list (and count in its progress) until their pictures are in it.
    const size_t waiting = l.folders.size();
    if (waiting == foldersOut_ && foldersOut_ == 0) return;
    std::vector<Listing> back;
    {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (!lock) return;  // next frame
        for (size_t i = foldersOut_; i < waiting; ++i) foldersToList_.push_back(l.folders[i]);
        foldersOut_ = waiting;
        back.swap(listed_);
    }
    if (waiting > 0) wake_.notify_one();
    for (Listing& listing : back) {
        if (!listing.found) log::warn("resources", "missing sprite folder '" + listing.folder + "'");
        for (size_t i = 0; i < listing.paths.size(); ++i) {
            Resources::keepSprite(listing.paths[i], std::move(listing.sprites[i]), listing.whys[i]);
            addPath(listing.paths[i]);
        }
        l.folders.erase(std::find(l.folders.begin(), l.folders.end(), listing.folder));
        --foldersOut_;
    }
}

void PicturePreloader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !inbox_.empty() || !foldersToList_.empty(); });
        if (stopping_) return;
        if (!foldersToList_.empty()) {
            // Listing reads folders: here rather than in the frame that asks.
            std::vector<std::string> folders;
            folders.swap(foldersToList_);
            lock.unlock();
            std::vector<Listing> done;
            for (std::string& folder : folders) {
                Listing listing{std::move(folder), {}, {}, {}, false};
                listing.paths = Resources::walkSprites(listing.folder, listing.found);
                // Their headers too, which the frame that hands them on would otherwise read.
                for (const std::string& path : listing.paths) {
                    listing.whys.emplace_back();
                    listing.sprites.push_back(Resources::readSprite(path, listing.whys.back()));
                }
                done.push_back(std::move(listing));
            }
            lock.lock();
            for (Listing& listing : done) listed_.push_back(std::move(listing));
            continue;
        }
        Job job = std::move(inbox_.front());
        inbox_.pop_front();
        busy_ = job.path;
        lock.unlock();
        DecodedPicture picture = decodePicture(job.file, false);
        lock.lock();
        outbox_.push_back({std::move(job.path), std::move(picture)});
        busy_.clear();
    }
}

std::optional<DecodedPicture> PicturePreloader::take(const std::string& path) {
    if (!ahead_) return std::nullopt;
    // One the worker is on now is decoded here as well rather than waited for: the worker runs
    // at a lower priority and may be far behind on a busy machine. Its copy is dropped later.
    std::lock_guard lock(mutex_);
    auto done =
        std::find_if(outbox_.begin(), outbox_.end(), [&](const Decoded& d) { return d.path == path; });
    if (done != outbox_.end()) {
        DecodedPicture picture = std::move(done->picture);
        outbox_.erase(done);
        return picture;
    }
    // Not started yet: the caller decodes it now, so the worker must not.
    inbox_.erase(std::remove_if(inbox_.begin(), inbox_.end(), [&](const Job& j) { return j.path == path; }),
                 inbox_.end());
    return std::nullopt;
}

void PicturePreloader::settled(const std::string& path) {
    const List& l = list();
    auto it = l.index.find(path);
    if (it == l.index.end()) return;
    if (ready_.size() < l.paths.size()) ready_.resize(l.paths.size(), false);
    if (ready_[it->second]) return;
    ready_[it->second] = true;
    ++readyCount_;
}

}  // namespace engine

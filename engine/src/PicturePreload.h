// The renderer's side of engine/Preload.h: one preloader per texture cache. The list of what
// to preload is the process's (the game asks once, whichever display is open); which of it is
// ready is the preloader's, since only its renderer holds the textures.
// Threads: ZW_THREADS (default 1, 0 under Emscripten) chooses the worker thread or decoding
// one picture per frame on the main loop.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PictureDecode.h"
#include "engine/Resources.h"

#ifndef ZW_THREADS
#ifdef __EMSCRIPTEN__
#define ZW_THREADS 0
#else
#define ZW_THREADS 1
#endif
#endif

namespace engine {

class PicturePreloader {
public:
    // Whether this renderer's texture cache holds a plain picture already.
    using HasFn = std::function<bool(const std::string& path)>;
    struct Decoded {
        std::string path;
        DecodedPicture picture;
    };

    // `ahead`: decode ahead at all (a window, or tests); otherwise the preloader only answers
    // that everything is ready.
    explicit PicturePreloader(bool ahead);
    ~PicturePreloader();
    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    bool ahead() const { return ahead_; }
    // Main thread, at the start of every drawn frame. Nothing in the first; from the second on
    // it hands the worker the folders asked for (listed there, off the frame) and more paths,
    // and answers true: the renderer may then upload what nextDecoded() gives, within its budget.
    bool beginFrame(const HasFn& has);
    bool pastFirstFrame() const { return frames_ > 1; }
    // A finished picture to upload, oldest first.
    std::optional<Decoded> nextDecoded();
    // A picture wanted now: its decoded pixels when the preload has them, else nothing and the
    // caller decodes it (never waiting for the worker).
    std::optional<DecodedPicture> take(const std::string& path);
    // The picture now has its texture (uploaded from here, or decoded in a frame by the caller).
    void settled(const std::string& path);

    size_t readyCount() const { return readyCount_; }

private:
    struct Job {
        std::string path, file;
    };
    // A folder's pictures, each already looked up (its header read) on the worker.
    struct Listing {
        std::string folder;
        std::vector<std::string> paths;
        std::vector<SpritePtr> sprites;  // by path; null for one that cannot be read
        std::vector<std::string> whys;   // by path: why it cannot
        bool found = false;
    };
    void feed(const HasFn& has);
    // Folders: handed to the worker, and their listings taken back into the list (main thread).
    void exchangeFolders();
    void work();
    void stop();

    bool ahead_;
    unsigned long frames_ = 0;
    size_t cursor_ = 0;        // next entry of the process's list to look at
    std::vector<bool> ready_;  // by entry of the list
    size_t readyCount_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> inbox_;
    std::deque<Decoded> outbox_;
    std::vector<std::string> foldersToList_;  // for the worker
    std::vector<Listing> listed_;             // from the worker
    size_t foldersOut_ = 0;                   // handed over, not back yet (main thread)
    std::string busy_;                        // the path the worker is decoding
    bool stopping_ = false;
#if ZW_THREADS
    std::thread worker_;
#endif
};

// The preloader of the open renderer (null without one); the public functions answer from it.
void setActivePreloader(PicturePreloader* preloader);
// Counts a picture decoded in a drawn frame of a window (the first frame's left out).
void countDecodedInFrame();
// Tests ask off-screen renderers to decode ahead too (preload::setOffScreenAhead).
bool offScreenAhead();

}  // namespace engine

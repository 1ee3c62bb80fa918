// Recorder: records what the player sees (and hears) into an MP4 file: H.264 in yuv420p at the
// screen's size scaled to at most `maxWidth` wide, `fps` pictures a second, and an AAC track of
// the mixer's output when asked for (where no device plays, as in headless runs, the mix of the
// playing sounds rendered on the recording's clock: Audio::renderMix).
//   - The open Display hands a picture over whenever frameDue() says a time slot has come
//     (recording time counts the frames' real deltas, so headless runs record virtual time).
//     The main thread only copies the read-back pixels into a pooled buffer; a worker thread
//     scales, converts and encodes. When the queue is full the picture is dropped and counted
//     (or, with `waitWhenFull`, the main thread waits: for virtual-time runs, where nobody
//     watches the clock).
//   - A recording is written under a temporary name beside its final one and renamed when the
//     file is complete, so a crash never leaves a broken file behind; a failed recording is
//     deleted. New recordings go to folder() (named by date and time); only the `keep` newest
//     of them stay.
//   - Every failure (no encoder, a folder that cannot be written, a full disk) is answered as
//     false and its reason logged once under "recorder".
// Main thread only, except the encoder's own worker.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct RecorderDef {
    std::string folder;                       // empty: defaultFolder()
    int fps = 30;
    int maxWidth = 720;
    int keep = 20;                            // recordings kept in the folder
    int queueFrames = 6;                      // pictures waiting for the encoder
    bool waitWhenFull = false;                // wait for the encoder instead of dropping
    uint64_t minFreeBytes = 16ull << 20;      // less free space than this: not ready
    std::string encoder;                      // empty: libx264, else any H.264 encoder; a name: only it
};

struct RecorderStats {
    uint64_t framesTaken = 0;    // pictures handed to the encoder
    uint64_t framesDropped = 0;  // time slots lost because the encoder was behind
    uint64_t framesEncoded = 0;
    double seconds = 0;          // recording time so far
    double copyMsTotal = 0;      // main-thread time spent handing pictures over
};

class Recorder {
public:
    enum class State { Idle, Recording, Finishing };

    static void configure(const RecorderDef& def);
    static const RecorderDef& settings();
    // $XDG_VIDEOS_DIR/<app name>, else <data folder>/recordings.
    static std::string defaultFolder();
    static std::string folder();

    // Whether a recording could start now: an H.264 encoder exists and the folder can be
    // written with room to spare. The reason of a false answer is logged once and kept.
    // The first call maps the video codecs (a module of their own, with FFmpeg's libraries):
    // nothing loads them before a recording is armed or a video opened.
    static bool prepare();
    // Whether this build on this machine records at all, so that a game offers recording only
    // where it can: the video module is there (desktop; nothing is loaded to find out) or the
    // browser records its canvas (web). A machine that passes may still refuse in prepare()
    // (no H.264 encoder inside the module, a full disk), with the reason.
    static bool offered();
    // Starts a recording; `file` empty: a new dated file in the folder. `audio`: add a sound track.
    static bool start(const std::string& file = {}, bool audio = true);
    // Ends the recording; the worker finishes the file. Returns at once (with `waitWhenFull`,
    // once the file is finished). `file` non-empty: the
    // finished recording goes there instead of the name start() gave it.
    static void stop(const std::string& file = {});
    // Waits until the file is finished; true when it is complete (lastFile() names it).
    static bool waitFinished();
    // Ends a recording in progress and waits for its file (quitting).
    static void shutdown();
    // Throws away a recording that is still being written, then deletes it.
    static void abort();

    static State state();
    static bool recording() { return state() == State::Recording; }
    // The last finished recording, empty when none; whether it was completed.
    static const std::string& lastFile();
    static bool lastSucceeded();
    static const std::string& lastError();
    // Why the last prepare() or start() said no.
    enum class Problem { None, NoEncoder, Folder, NoSpace, Busy };
    static Problem lastProblem();
    static RecorderStats stats();
    // Deletes a file the recorder made (the last one, or any in its folder); false otherwise.
    static bool discard(const std::string& file);

    // The display's side: whether the current frame should be handed over, and the hand-over.
    // `read` fills `width * height * 4` bytes of rows top to bottom, pitch width * 4, bytes in
    // the order b, g, r, a; false: no picture.
    static bool frameDue();
    using PixelReader = std::function<bool(uint8_t* bgra)>;
    static void submitFrame(int width, int height, const PixelReader& read);

    static void reset();  // tests: stops and forgets everything
};

}  // namespace engine

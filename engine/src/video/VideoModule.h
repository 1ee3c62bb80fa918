// VideoModule: the contract between the engine and its video codecs. The codecs live in a
// module of their own (video-codecs.so) so that FFmpeg's libraries, three quarters of what the
// program would load, are mapped only when a video is recorded or played, not at every start.
// The engine finds the module beside the program (a build tree) or in lib/<app folder>/ next to
// it (an installed copy), never through a path taken from outside. Both sides are built from
// this header in the same build; `kVersion` refuses a module left over from another.
// The module is loaded once and never unloaded: the objects it makes run its code until exit.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../VideoEncoder.h"  // VideoEncoderSettings

namespace engine::video {

inline constexpr int kVersion = 1;

// VideoEncoder's work (see VideoEncoder.h): one MP4 file, H.264 pictures and an AAC track.
class Encoder {
public:
    virtual ~Encoder() = default;
    virtual bool open(const VideoEncoderSettings& settings, std::string& error) = 0;
    virtual bool addFrame(const uint8_t* bgra, int width, int height, int pitch, int64_t index,
                          std::string& error) = 0;
    virtual bool addAudio(const int16_t* samples, int frames, std::string& error) = 0;
    virtual bool finish(std::string& error) = 0;
    virtual int64_t framesWritten() const = 0;
    virtual double videoSeconds() const = 0;
};

// The largest picture side a Decoder plays; a larger video is refused at open.
inline constexpr int kMaxPictureSide = 4096;

// Reads a video file: its pictures one at a time in the renderer's layout (b, g, r, a) at the
// video's own size, and its whole sound track at open (up to ten minutes of it). Only a regular
// file holding an MP4 is opened (the container is checked, no other reader is tried), with
// pictures of at most kMaxPictureSide a side; open() gives up after a few seconds.
class Decoder {
public:
    virtual ~Decoder() = default;
    // The sound is converted to interleaved 16-bit samples at `soundRate` and `soundChannels`.
    virtual bool open(const std::string& file, int soundRate, int soundChannels, std::string& error) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double duration() const = 0;  // seconds
    // The next picture into `bgra` (resized to fit) and its time in seconds; false at the end.
    virtual bool next(std::vector<uint8_t>& bgra, double& seconds) = 0;
    // Back before the first picture.
    virtual void rewind() = 0;
    virtual const std::vector<int16_t>& sound() const = 0;
};

struct Module {
    int version = 0;
    // The H.264 encoder this machine would use (`wanted`, when given, or none); empty: none.
    std::string (*h264EncoderName)(const std::string& wanted) = nullptr;
    std::unique_ptr<Encoder> (*makeEncoder)() = nullptr;
    std::unique_ptr<Decoder> (*makeDecoder)() = nullptr;
};

// The module's one exported function, by this name, answers its table.
inline constexpr const char* kModuleFile = "video-codecs.so";
inline constexpr const char* kEntryName = "engine_video_module";
using ModuleEntry = const Module* (*)();

// Engine side (not in the module): the module, loaded on the first call from any thread; null
// when it cannot be found or loaded, with the reason in `why`.
const Module* load(std::string& why);
// Whether the module file is where load() looks, without loading it.
bool present();

}  // namespace engine::video

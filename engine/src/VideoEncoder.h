// VideoEncoder: writes one MP4 file with FFmpeg's libraries: H.264 video (libx264, else the
// first other H.264 encoder FFmpeg offers) in yuv420p at a fixed size and frame rate, and
// optionally an AAC track fed with interleaved 16-bit samples. The work is the video module's
// (video/VideoModule.h), loaded on first use; without the module there is no H.264 encoder.
// Frames of any size are scaled into the video's size keeping their shape, with black bars
// around them (a window resized mid-recording stays letterboxed in the first size).
// Video frames carry their own index (the frame time slot), so a dropped frame leaves a gap
// the previous picture fills, and the file's duration follows the time recorded.
// One thread at a time (the recorder's worker). Every failure is returned as text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct VideoEncoderSettings {
    std::string path;  // the file written (the recorder's temporary name)
    int width = 720;   // even
    int height = 1280; // even
    int fps = 30;
    bool audio = true;
    int sampleRate = 44100;
    int channels = 2;
    std::string encoder;  // empty: the usual choice (h264EncoderName)
};

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();  // closes without finishing: the file is left as it is (callers delete it)
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The name of the H.264 encoder this machine would use (`wanted`, when given, or none);
    // empty when it has none.
    static std::string h264EncoderName(const std::string& wanted = {});

    bool open(const VideoEncoderSettings& settings, std::string& error);
    // One picture: rows top to bottom, 4 bytes per pixel in the order b, g, r, a (the renderer's
    // own layout, so reading it back costs no conversion), `pitch` bytes a row.
    bool addFrame(const uint8_t* bgra, int width, int height, int pitch, int64_t index, std::string& error);
    // Interleaved samples at the settings' rate and channel count.
    bool addAudio(const int16_t* samples, int frames, std::string& error);
    // Pads the audio with silence to the video's length, flushes both encoders, writes the
    // index. The file is complete and playable after a true answer.
    bool finish(std::string& error);

    int64_t framesWritten() const;
    double videoSeconds() const;  // the time the frames cover

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

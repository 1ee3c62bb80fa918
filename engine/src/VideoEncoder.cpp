/*
 * Passes recording calls on to an encoder made by the video module. open() has to come first: it
 * loads the module and stores the encoder in Impl, where the later calls find it. Until then the
 * writing calls return false with an error text, and the two counters answer 0.
 */
#include "VideoEncoder.h"

#include "video/VideoModule.h"

namespace engine {

struct VideoEncoder::Impl {
    std::unique_ptr<video::Encoder> encoder;  // null until open() found the video module

    // Answers null and fills the error when there is no encoder, so callers can chain their call
    // after && and return false.
    video::Encoder* opened(std::string& error) {
        if (!encoder) error = "the video file is not open";
        return encoder.get();
    }
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
VideoEncoder::~VideoEncoder() = default;

std::string VideoEncoder::h264EncoderName(const std::string& wanted) {
    std::string why;
    const video::Module* codecs = video::load(why);
    return codecs ? codecs->h264EncoderName(wanted) : std::string();
}

bool VideoEncoder::open(const VideoEncoderSettings& settings, std::string& error) {
    const video::Module* codecs = video::load(error);
    if (!codecs) return false;
    // Opening again destroys the previous encoder before the new one opens its file.
    impl_->encoder = codecs->makeEncoder();
    return impl_->encoder->open(settings, error);
}

bool VideoEncoder::addFrame(const uint8_t* bgra, int width, int height, int pitch, int64_t index,
                            std::string& error) {
    video::Encoder* encoder = impl_->opened(error);
    return encoder && encoder->addFrame(bgra, width, height, pitch, index, error);
}

bool VideoEncoder::addAudio(const int16_t* samples, int frames, std::string& error) {
    video::Encoder* encoder = impl_->opened(error);
    return encoder && encoder->addAudio(samples, frames, error);
}

bool VideoEncoder::finish(std::string& error) {
    video::Encoder* encoder = impl_->opened(error);
    return encoder && encoder->finish(error);
}

int64_t VideoEncoder::framesWritten() const {
    return impl_->encoder ? impl_->encoder->framesWritten() : 0;
}

double VideoEncoder::videoSeconds() const {
    return impl_->encoder ? impl_->encoder->videoSeconds() : 0;
}

}  // namespace engine

/*
 * Both process() overloads go frame by frame: the loudest channel gives the peak, gainFor() turns
 * it into one gain, and that gain scales all channels, so their balance holds. The gain carries
 * over between calls, so blocks must arrive in playing order.
 */
#include "AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

float AudioLimiter::gainFor(float peak) {
    // No look-ahead: the gain that holds this frame under the ceiling applies to this frame.
    const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
    // A peak of 58400 needs 29200 / 58400 = 0.5, taken at once. On the way back the gain closes a
    // fixed share of its gap to 1 per frame, but never passes what this frame needs.
    if (needed < gain_) gain_ = needed;
    else gain_ = std::min(needed, gain_ + (1.0f - gain_) * release_);
    return gain_;
}

void AudioLimiter::process(int16_t* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        int16_t* frame = samples + static_cast<long>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(static_cast<float>(frame[c])));
        const float g = gainFor(peak);
        if (g >= 1.0f) continue;
        for (int c = 0; c < channels_; ++c) frame[c] = static_cast<int16_t>(std::lround(frame[c] * g));
    }
}

void AudioLimiter::process(const float* mix, int16_t* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        const float* in = mix + static_cast<long>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(in[c]));
        const float g = gainFor(peak);
        // The clamp catches float rounding that could land a hair over the ceiling.
        for (int c = 0; c < channels_; ++c)
            out[static_cast<long>(f) * channels_ + c] =
                static_cast<int16_t>(std::lround(std::clamp(in[c] * g, -kCeiling, kCeiling)));
    }
}

}  // namespace engine

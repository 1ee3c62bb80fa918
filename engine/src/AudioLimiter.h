// AudioLimiter: the master bus's last step. A few effects at once over the music can add up
// past full scale, which a plain mix would clip into a crackle; the limiter keeps every sample
// at or under kCeiling (about -1 dBFS) with a gain that drops at once on a peak and recovers
// over about a tenth of a second, so loud moments duck smoothly instead.
// One limiter per output stream, used by one thread at a time (the mixer's, or the main thread
// rendering a headless recording's sound).
#pragma once
#include <cstdint>

namespace engine {

class AudioLimiter {
public:
    static constexpr float kCeiling = 29200;  // of 32767: -1 dBFS
    static constexpr float kReleaseSeconds = 0.1f;

    AudioLimiter(int sampleRate, int channels);

    // In place, interleaved 16-bit samples (the mixer's own output).
    void process(int16_t* samples, int frames);
    // From a wider mix (any range) into 16-bit samples.
    void process(const float* mix, int16_t* out, int frames);

    float gain() const { return gain_; }

private:
    float gainFor(float peak);

    int channels_;
    float release_;  // per frame, the share of the way back to unity gain
    float gain_ = 1;
};

}  // namespace engine

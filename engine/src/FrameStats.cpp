/*
 * Records frame times in milliseconds and reports on them in two ways. add() appends a sample and
 * moves the start of a window that covers roughly the last second, with its sum kept up to date,
 * so the frame rate needs no walk over the samples. summary() works on the samples still held,
 * from a sorted copy for the ranks and from the original order for the first second. describe()
 * turns such a summary into one line of text.
 */
#include "engine/FrameStats.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Two decimals, "." whatever the locale.
std::string hundredths(double value) {
    char text[32];
    const auto r = number::toChars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, r.ptr);
}

}  // namespace

void FrameStats::add(double milliseconds) {
    samples_.push_back(static_cast<float>(milliseconds));
    windowSum_ += milliseconds;
    // The oldest frame leaves only if the rest still fill a second, and one sample stays whatever
    // its length. With 300 ms frames the fourth makes 1200; dropping one would leave 900, so the
    // window holds four.
    while (windowStart_ + 1 < samples_.size() && windowSum_ - samples_[windowStart_] >= 1000.0)
        windowSum_ -= samples_[windowStart_++];
    // Erasing shifts the samples that remain, so it waits until 4096 old ones have piled up.
    if (!keepAll_ && windowStart_ >= 4096) {
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(windowStart_));
        windowStart_ = 0;
    }
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = samples_.size();
    if (samples_.empty()) return s;
    std::vector<float> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time at or above that share of the frames.
    const auto rank = [&](double share) {
        const size_t n = sorted.size();
        // Of five frames the median share gives 2.5, rounded up to 3: the third smallest, at index
        // 2.
        const size_t index = static_cast<size_t>(std::ceil(share * static_cast<double>(n)));
        return static_cast<double>(sorted[std::clamp<size_t>(index, 1, n) - 1]);
    };
    s.medianMs = rank(0.5);
    s.p99Ms = rank(0.99);
    s.worstMs = sorted.back();
    // upper_bound skips times equal to kLateMs, in step with the strict comparison below.
    s.over20 = static_cast<size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kLateMs));
    double elapsed = 0;
    // The sum is tested before the frame is added, so the frame that crosses the first second
    // still counts.
    for (size_t i = 0; i < samples_.size() && elapsed < 1000.0; ++i) {
        elapsed += samples_[i];
        if (samples_[i] > kLateMs) ++s.over20FirstSecond;
    }
    return s;
}

std::string FrameStats::describe(const Summary& s) {
    return "frames " + std::to_string(s.frames) + "  median " + hundredths(s.medianMs) + " ms  99th " +
           hundredths(s.p99Ms) + " ms  worst " + hundredths(s.worstMs) + " ms  over 20 ms " + std::to_string(s.over20) +
           " (first second " + std::to_string(s.over20FirstSecond) + ")";
}

double FrameStats::lastSecondFps() const {
    const size_t n = samples_.size() - windowStart_;
    if (n == 0 || windowSum_ <= 0) return 0;
    return 1000.0 * static_cast<double>(n) / windowSum_;
}

double FrameStats::lastSecondWorstMs() const {
    if (windowStart_ >= samples_.size()) return 0;
    return *std::max_element(samples_.begin() + static_cast<std::ptrdiff_t>(windowStart_), samples_.end());
}

}  // namespace engine

/*
 * Saves interleaved float samples through libsndfile and reads a saved file's length back from its
 * header information. Both writers share one routine and differ only in format and quality. The
 * Ogg path adds a second pass over the closed file, which loads it whole, patches its pages in
 * memory and writes it back. Failures come back as false, and a file already created stays on
 * disk.
 */
#include "SoundFile.h"

#include <ogg/ogg.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace soundgen {

namespace {

// Any constant does; this one spells "ZWSG" so the stream is easy to spot in a hex dump.
constexpr uint32_t kOggSerial = 0x4753575A;

bool writeWith(const std::string& path, const Signal& samples, int rate, int channels, int format,
               double vorbisQuality) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot open %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // Out-of-range floats would otherwise wrap around in the integer conversion.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // A negative quality means the format has no such setting, which is how the WAV writer skips
    // this command.
    if (vorbisQuality >= 0.0)
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &vorbisQuality, sizeof(vorbisQuality));
    // Integer division drops an incomplete last frame: 5 stereo samples give 2 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    const sf_count_t written = sf_writef_float(f, samples.data(), frames);
    const bool ok = written == frames;
    if (!ok) std::fprintf(stderr, "soundgen: short write to %s: %s\n", path.c_str(), sf_strerror(f));
    // Closing comes first in the expression so that the handle is released even after a short
    // write.
    return sf_close(f) == 0 && ok;
}

// Rewrites every page of a single-stream Ogg file with kOggSerial and a recomputed checksum.
bool fixOggSerial(const std::string& path) {
    std::vector<char> in;
    {
        // The inner scope closes the reader before the same path is truncated for writing below.
        std::ifstream file(path, std::ios::binary);
        in.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in as one buffer, so a result of 0 from the page loop means the end, not
    // a need for more data.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(in.size()));
    std::copy(in.begin(), in.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(in.size()));

    std::vector<unsigned char> out;
    out.reserve(in.size());
    ogg_page page;
    int result;
    while ((result = ogg_sync_pageout(&sync, &page)) != 0) {
        if (result < 0) continue;  // resync; cannot happen on a file we just wrote
        // The serial sits in header bytes 14 to 17, lowest byte first: 0x5A lands at 14 and 0x47
        // at 17.
        for (int i = 0; i < 4; ++i) page.header[14 + i] = static_cast<unsigned char>(kOggSerial >> (8 * i));
        // The checksum covers the header too, so it must follow the serial patch.
        ogg_page_checksum_set(&page);
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    ogg_sync_clear(&sync);
    // Skipped bytes or a cut-off last page make the output shorter; returning here leaves the file
    // on disk untouched.
    if (out.size() != in.size()) {
        std::fprintf(stderr, "soundgen: %s did not parse as whole Ogg pages\n", path.c_str());
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool writeWav16(const std::string& path, const Signal& samples, int rate, int channels) {
    return writeWith(path, samples, rate, channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1.0);
}

bool writeOggVorbis(const std::string& path, const Signal& samples, int rate, int channels, double quality) {
    // The serial pass runs only after a complete write and a clean close.
    return writeWith(path, samples, rate, channels, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality) &&
           fixOggSerial(path);
}

bool readLength(const std::string& path, long long& frames, int& rate) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot read back %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    frames = static_cast<long long>(info.frames);
    rate = info.samplerate;
    return sf_close(f) == 0 && frames > 0 && rate > 0;
}

}  // namespace soundgen

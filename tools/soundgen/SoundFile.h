// Writes generated audio through libsndfile (16-bit PCM WAV or Ogg Vorbis) and reads back the
// length a decoder will find.
// libsndfile stamps every Ogg stream with a serial number taken from the clock; the writer
// replaces it with a fixed one (fixing each page's checksum through libogg) so a rerun of the
// generator gives byte-identical files and git sees no change.
#pragma once
#include <string>

#include "Dsp.h"

namespace soundgen {

// Both return false and print the reason on stderr when the file cannot be written.
bool writeWav16(const std::string& path, const Signal& samples, int rate, int channels);
bool writeOggVorbis(const std::string& path, const Signal& samples, int rate, int channels, double quality);

// What a decoder makes of a written file: its sample frames and rate (an Ogg stream's length is
// its last granule position, which need not be the frames handed to the encoder). False, with
// the reason on stderr, when the file cannot be read.
bool readLength(const std::string& path, long long& frames, int& rate);

}  // namespace soundgen

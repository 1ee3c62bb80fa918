// Writes generated audio through libsndfile: effects as 16-bit PCM WAV, music as Ogg Vorbis.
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

}  // namespace soundgen

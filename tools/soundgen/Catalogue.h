// Every sound the generator makes: its file name (the name the game asks for), what it is, when
// the game plays it, and its level relative to the common effect loudness. The names are the
// game's contract: a renamed entry here is a sound the game silently stops finding.
#pragma once
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct EffectEntry {
    const char* name;
    const char* what;
    const char* playedWhen;  // empty when nothing in the game plays it yet
    double trimDb;           // against the common effect loudness: interface sounds sit lower
    Signal (*make)(int rate);
};

const std::vector<EffectEntry>& effects();

// The menu music has a recipe of its own (Music, MenuTune.h); it is listed here for the manifest.
struct MusicEntry {
    const char* name;
    const char* what;
    const char* playedWhen;
};

const std::vector<MusicEntry>& music();

}  // namespace soundgen

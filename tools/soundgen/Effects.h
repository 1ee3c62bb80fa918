// Recipes for every sound effect of the game, one function per sound, each rendering a mono
// signal at the given rate from its own fixed seed (so retuning one sound never changes another).
// Levels are left raw: the catalogue normalises them afterwards.
#pragma once
#include "Dsp.h"

namespace soundgen::fx {

// Interface: a round "pop" for OK buttons, two rising ticks for selections, a wheel pointer tick.
Signal button(int rate);
Signal select(int rate);
Signal wheelTick(int rate);

// Play: the throw's whoosh, the wooden thud of a stuck knife, the metallic clang of knife on
// knife, the crunch of a collected apple, the board shattering and the heavier boss break.
Signal throwWhoosh(int rate);
Signal woodHit(int rate);
Signal knifeClang(int rate);
Signal appleCrunch(int rate);
Signal boardShatter(int rate);
Signal bossShatter(int rate);

// Musical stings: the shop's unlock jingle, a reward chime and the sad horn of a lost run.
Signal unlockJingle(int rate);
Signal rewardChime(int rate);
Signal failSting(int rate);

}  // namespace soundgen::fx

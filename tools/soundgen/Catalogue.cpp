/*
 * Keeps the sound effects and the music in two constant tables, each built on the first call of
 * its accessor and returned by const reference from then on. An effect row ends in a function
 * pointer, so its samples come from calling make with a sample rate, while a music row holds only
 * text.
 */
#include "Catalogue.h"

#include "Effects.h"

namespace soundgen {

const std::vector<EffectEntry>& effects() {
    // Rows are filled by position: name, what, playedWhen, trimDb, make. The first three are all
    // strings, so swapping two still compiles. The trim is in decibels, so -6.0 roughly halves the
    // amplitude and 1.5 raises it by about 19 percent.
    static const std::vector<EffectEntry> list = {
        {"fx_button", "soft round pop", "an OK button is pressed; sound switched back on in settings", -4.0,
         fx::button},
        {"fx_select", "two quick rising ticks", "a select button is pressed", -5.0, fx::select},
        {"ev_throw_1", "short whoosh of a blade through the air", "a knife is thrown or skipped", -2.0,
         fx::throwWhoosh},
        {"ev_hit_1", "wooden thud with a short blade quiver", "a knife sticks and the board holds", 0.0,
         fx::woodHit},
        {"ev_hit_last", "board cracking apart, splinters and falling pieces",
         "the last knife of a normal level", 0.0, fx::boardShatter},
        {"ev_hit_last_special", "deep boom, heavy break and a ringing metal rim, longer debris",
         "the last knife of a boss level", 1.5, fx::bossShatter},
        {"ev_knife_hit_1", "metallic clang of steel on steel", "a knife strikes a stuck knife", 0.0,
         fx::knifeClang},
        {"ev_apple_hit_1", "crisp crunch with a juicy body",
         "a knife takes an apple, snowflake, heart or cash note", -1.0, fx::appleCrunch},
        {"ev_shop_random_unlock", "bell arpeggio up the major chord with sparkle",
         "the random unlock settles on a knife", -1.0, fx::unlockJingle},
        // Ready for the lucky wheel, reward and fail screens; no event plays these yet.
        {"ev_wheel_tick", "hard little pointer tick", "", -6.0, fx::wheelTick},
        {"ev_reward", "coin blip and a soft chime", "", -1.0, fx::rewardChime},
        {"ev_fail", "muted horn sliding down, last note wavering", "", -2.0, fx::failSting},
    };
    return list;
}

const std::vector<MusicEntry>& music() {
    static const std::vector<MusicEntry> list = {
        {"m_startmenu", "cheerful C major tune: melody, offbeat chords, bass and drums; loops seamlessly",
         "from the first frame, for the whole run"},
    };
    return list;
}

}  // namespace soundgen

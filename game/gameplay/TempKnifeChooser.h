// TempKnifeChooser: the reward for a beaten boss, a knife design of the player's choice for the
// levels that follow. Three slots roll through ten steps and stop on three different designs
// from 2 to 16 (design 1, the starting knife, is never offered); a choice counts only once they
// have stopped, and once per offer. The design taken goes under the data-cache key
// "temp_knife": the knife shows it from the next level on, until the next boss's choice or a
// new game, which removes it (GamePlay::GameInit).
// The three rolls are one random permutation of the fifteen designs read from three offsets
// (0, 5, 10), so at every step the slots show three different designs.
// Knows no window: the playing screen times the roll (one step every 0.1 s), shows it and
// passes on the player's press. Main thread only.
#pragma once
#include <array>
#include <string_view>

namespace game {

class TempKnifeChooser {
public:
    static constexpr int kFirstDesign = 2;
    static constexpr int kDesigns = 15;  // 2 to 16
    static constexpr int kRollSteps = 10;
    static constexpr float kRollStepSeconds = 0.1f;

    // The designs in the three slots, left to right; 0 in a slot that shows none yet.
    using Slots = std::array<int, 3>;

    // Whether an offer may hold this design.
    static bool MayOffer(int id);
    // Draws a new offer; it rolls until its last step.
    static void Draw();
    // The next step of the roll: the designs the slots show now. The last step stops the offer
    // on them; after it (or without a draw) nothing changes and the offer is answered.
    static Slots Roll();
    // The designs on offer once the roll has stopped (tid1, tid2, tid3); zeros while it rolls and
    // when no offer stands.
    static Slots Offer();
    static bool Stopped();
    // The press on a slot, given as its number in text ("1", "2", "3"; anything else is the
    // third): the design taken, now under "temp_knife", or 0 when the press counts for nothing
    // (still rolling, no offer, or already taken).
    static int Choose(std::string_view slot);
    // The chooser has gone: the offer ends, and the next boss draws a new one.
    static void Close();
    // Without a chooser on screen (runs without the playing screen): any design an offer may
    // hold, taken at once.
    static int ChooseAny();
};

}  // namespace game

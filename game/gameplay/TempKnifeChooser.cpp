/*
 * Runs the three-slot draw of a knife design as a small state machine held in one global: drawn,
 * rolling, stopped, taken, closed. Draw fills the rolls, each Roll call uses up one step, and the
 * last step fixes the offer that Choose picks from. The chosen design leaves through the data
 * cache, so closing the chooser does not undo it.
 */
#include "gameplay/TempKnifeChooser.h"

#include <charconv>
#include <vector>

#include "core/DataCache.h"
#include "core/FuncTools.h"
#include "engine/Random.h"

namespace game {
namespace {

struct Chooser {
    std::vector<int> rollA, rollB, rollC;  // design indices 0 to 14, one per step
    int step = 0;                          // steps shown
    int tid1 = 0, tid2 = 0, tid3 = 0;      // the stopped offer
    bool taken = false;
};
Chooser g_chooser;

int design(int index) {
    return index + TempKnifeChooser::kFirstDesign;
}

void take(int id) {
    DataCache::Set(CacheKeys::tempKnife, id);
}

}  // namespace

bool TempKnifeChooser::MayOffer(int id) {
    return id >= kFirstDesign && id < kFirstDesign + kDesigns;
}

void TempKnifeChooser::Draw() {
    const std::vector<int> p = FuncTools::getRandomIndex(kDesigns, kDesigns);
    Chooser c;
    // Step i shows p[i], p[i + 5] and p[(i + 10) % 15], which are three different places in the
    // permutation. The last step, i = 9, stops on p[9], p[14] and p[4].
    c.rollA.assign(p.begin(), p.begin() + 10);
    c.rollB.assign(p.begin() + 5, p.begin() + 15);
    c.rollC.assign(p.begin() + 10, p.begin() + 15);
    c.rollC.insert(c.rollC.end(), p.begin(), p.begin() + 5);
    g_chooser = c;
}

TempKnifeChooser::Slots TempKnifeChooser::Roll() {
    Chooser& c = g_chooser;
    if (c.rollA.empty() || c.step >= kRollSteps) return Offer();
    const size_t i = static_cast<size_t>(c.step++);
    const Slots shown{design(c.rollA[i]), design(c.rollB[i]), design(c.rollC[i])};
    if (c.step == kRollSteps) {
        c.tid1 = shown[0];
        c.tid2 = shown[1];
        c.tid3 = shown[2];
    }
    return shown;
}

TempKnifeChooser::Slots TempKnifeChooser::Offer() {
    return {g_chooser.tid1, g_chooser.tid2, g_chooser.tid3};
}

bool TempKnifeChooser::Stopped() {
    // Designs start at 2, so 0 can stand for "not stopped yet".
    return g_chooser.tid1 != 0;
}

int TempKnifeChooser::Choose(std::string_view slot) {
    int n = 0;
    auto [end, ec] = std::from_chars(slot.data(), slot.data() + slot.size(), n);
    // Text with anything after the number, such as "1x", counts as 0 and so falls to the third
    // slot.
    if (ec != std::errc() || end != slot.data() + slot.size()) n = 0;
    Chooser& c = g_chooser;
    if (!Stopped() || c.taken) return 0;
    // One choice per offer: a second press while the chooser goes would load a level twice.
    c.taken = true;
    const int chosen = n == 1 ? c.tid1 : n == 2 ? c.tid2 : c.tid3;
    take(chosen);
    return chosen;
}

void TempKnifeChooser::Close() {
    g_chooser = Chooser{};
}

int TempKnifeChooser::ChooseAny() {
    const int id = engine::Random::range(kFirstDesign, kFirstDesign + kDesigns);
    take(id);
    return id;
}

}  // namespace game

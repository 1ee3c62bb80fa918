// The named slots of a house-ad creative: the keys its JSON uses and the names the ad templates
// give an AdPart, one table for both. Frame sprites come from the Skin, the product's pictures
// and texts from the Creative itself.
#pragma once
#include <string>
#include <string_view>

#include "platform-sim/AdNetwork.h"

namespace engine::ads {

template <class Owner, class Value>
struct Slot {
    std::string_view name;
    Value Owner::*field;
};

// The frame the network draws around a creative; a blank one draws a plain colour.
inline constexpr Slot<Skin, std::string> kSkinSprites[] = {
    {"pill", &Skin::pill},
    {"close", &Skin::close},
    {"closePressed", &Skin::closePressed},
    {"closeWait", &Skin::closeWait},
    {"playButton", &Skin::playButton},
    {"playButtonPressed", &Skin::playButtonPressed},
    {"rewardButton", &Skin::rewardButton},
    {"rewardButtonPressed", &Skin::rewardButtonPressed},
    {"screen", &Skin::screen},
    {"barFrame", &Skin::barFrame},
    {"barFill", &Skin::barFill},
};

// The product's own pictures; a blank one is left out.
inline constexpr Slot<Creative, std::string> kCreativeSprites[] = {
    {"logo", &Creative::logo},
    {"rays", &Creative::rays},
};

inline constexpr Slot<Creative, std::string> kCreativeTexts[] = {
    {"bannerSlogan", &Creative::bannerSlogan},
    {"tagline", &Creative::tagline},
    {"subline", &Creative::subline},
    {"playLabel", &Creative::playLabel},
    {"rewardLabel", &Creative::rewardLabel},
};

// Pictures placed whole (name, size, position, rotation, scale); a blank one is left out.
inline constexpr Slot<Creative, Picture> kCreativePictures[] = {
    {"bannerIcon", &Creative::bannerIcon},
};

// The slot of that name in a table, or null.
template <class Owner, class Value, size_t N>
constexpr const Slot<Owner, Value>* findSlot(const Slot<Owner, Value> (&table)[N], std::string_view name) {
    for (const auto& slot : table)
        if (slot.name == name) return &slot;
    return nullptr;
}

}  // namespace engine::ads

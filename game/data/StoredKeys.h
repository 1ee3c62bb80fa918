// StoredKeys: every name the game keeps in the preference store, written once with its kind and
// the value a read answers when the name is absent. Readers and writers name a key from here
// (`CodePlayerPrefs::Get(StoredKeys::userCoin)`, `CodePlayerPrefs::Set(StoredKeys::userCoin, 5)`),
// so a key's spelling, kind and default cannot drift apart between two files.
//   The names are the store's own, byte for byte: stores written by every earlier build read
//   the same. Lists are text in the list form of StringTools ("1,4,"), so they are Text keys.
//   A Flag is stored as the int 1 or 0, exactly as an Int key holding 1 or 0.
//   The two language entries are plain (not enciphered): the localization front end writes
//   them through the engine's preferences directly; their names live here all the same.
#pragma once
#include <string>
#include <string_view>

namespace game {

template <class Value, class Default = Value>
struct StoredKey {
    using Type = Value;
    std::string_view name;
    Default fallback;
};

using IntKey = StoredKey<int>;
using FloatKey = StoredKey<float>;
using FlagKey = StoredKey<bool>;
using TextKey = StoredKey<std::string, std::string_view>;

namespace StoredKeys {

// The player profile.
inline constexpr IntKey userCoin{"userCoinSaveKey", 0};
inline constexpr IntKey bestScore{"bestScoreSaveKey", 0};
inline constexpr IntKey soundSwitch{"soundSwitchSaveKey", 1};
inline constexpr IntKey seSwitch{"seSwitchSaveKey", 1};
inline constexpr IntKey bgmSwitch{"bgmSwitchSaveKey", 1};
inline constexpr IntKey vibrationSwitch{"vibrationSwitchSaveKey", 1};

// Cash: the balance in dollars, and the decision whether the feature is open (its presence
// alone means the decision has been made).
inline constexpr FloatKey userCash{"userCashSaveKey", 0};
inline constexpr FlagKey userCashOpen{"userCashOpenSaveKey", false};

// The knife collection: unlocked design ids (a list of ints) and the selected design.
inline constexpr TextKey unlockKnifes{"unlock_knifes", "1"};
inline constexpr IntKey userKnifeId{"user_knife_id", 1};

// The lucky wheel: spins on the stored day, that day, and the four chests' flags (a list of
// four "True"/"False" words).
inline constexpr IntKey luckyWheelCount{"LuckyWheelCount", 0};
inline constexpr IntKey luckyWheelDay{"LuckyWheelDay", 0};
inline constexpr TextKey luckyWheelGet{"LuckyWheelGet", "False,False,False,False,"};

// Prompts shown once.
inline constexpr IntKey gameRateShow{"GameRateShow", 0};
inline constexpr FlagKey firstEnter{"FirstEnter", false};
inline constexpr FlagKey inviteCodeWindow10{"InviteCodeWindow_10", false};
inline constexpr FlagKey inviteCodeWindow5{"InviteCodeWindow_5", false};

// Invites: the player's own code, every code redeemed here (a list of strings), the rewards
// received in all and on the stored day.
inline constexpr TextKey userInviteId{"User_Invite_Id", ""};
inline constexpr TextKey inviteRewardEntered{"InviteRewardEntered", ""};
inline constexpr IntKey inviteRewardCount{"InviteRewardCount", 0};
inline constexpr IntKey inviteRewardCountTodayDay{"InviteRewardCountTodayDay", 0};
inline constexpr IntKey inviteRewardCountToday{"InviteRewardCountToday", 0};

// Plain entries of the localization front end: the language it chose, and the language last
// selected in the tables.
inline constexpr TextKey userLanguageSet{"UserLanguageSet", ""};
inline constexpr TextKey language{"Language", "English"};

}  // namespace StoredKeys
}  // namespace game

// Invite codes: printable codes that any build with the same pass key accepts, no server.
// A code of n symbols (5 bits each, alphabet A-Z without L and O, then 2-9) carries
// B = floor(5n / 8) bytes: a 2-byte id (masked with the random bytes), B - 3 random bytes and a
// checksum (sum of the others modulo 255), all mixed with the UTF-8 bytes of the pass key.
// A code is genuine when its checksum matches; about one random text in 255 passes.
// The alphabet, the packing, the layout, the pass key and the checksum must stay identical in
// every build that is to accept the codes of the others.
#pragma once
#include <string>
#include <string_view>

namespace game {

class Redeem {
public:
    static constexpr std::string_view stringtable = "ABCDEFGHIJKMNPQRSTUVWXYZ23456789";
    static constexpr int convertByteCount = 5;
    static constexpr int codeIdLength = 2;
    static constexpr int randcountSub = codeIdLength + 1;

    // One new code of codelength symbols.
    static std::string CreateOne(int codelength);
    // The empty string for a count of 0 or a length under 7 symbols (no random byte).
    static std::string create(int codecount, int codelength);
    static std::string create(int codecount, int codelength, std::string_view passKey);

    // Whether code is genuine. Callers upper-case it first; texts too short to carry a random
    // byte (under 7 symbols) are never genuine.
    static bool VerifyCode(std::string_view code);
    static bool VerifyCode(std::string_view code, std::string_view passKey);

    // The bytes the check reads out of code, before the pass key: two texts with the same read
    // form are one code to every build (a character outside the alphabet reads as '9', and
    // bytes past the last whole byte are not read at all).
    static std::string readForm(std::string_view code);
};

}  // namespace game

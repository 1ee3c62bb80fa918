/*
 * Turns text into the Base64 form of its Triple DES cipher and back, with the key derived from a
 * pass phrase on each call. encodeString enciphers first and then applies Base64; decodeString
 * undoes the two in reverse order and ends with a UTF-8 check, returning nothing as soon as one
 * stage fails. The overloads without a pass phrase forward to the others with the same build
 * setting, so both directions agree on the key.
 */
#include "data/EncryptCode.h"

#include <cstdint>

#include "BuildSettings.h"
#include "core/Logs.h"
#include "engine/Crypto.h"

namespace game {

// Everything the game stores is text; deciphered bytes that are not UTF-8 are foreign data that
// happened to end in valid padding.
bool EncryptCode::IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 130 and ends
            // as 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by len; entries 0 and 1 only fill the places, as one-byte characters never get
        // here.
        static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused as
        // overlong. Lead bytes F5 to F7 pass the mask test above and are caught by the upper
        // limit.
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string EncryptCode::MakeMD5(std::string_view passPhrase) {
    const auto digest = engine::crypto::md5(passPhrase);
    return engine::crypto::base64Encode(
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::optional<std::string> EncryptCode::Encrypt(std::string_view plain, std::string_view passPhrase) {
    return engine::crypto::tripleDesEcbEncrypt(plain, MakeMD5(passPhrase));
}

std::optional<std::string> EncryptCode::Decrypt(std::string_view cipher, std::string_view passPhrase) {
    return engine::crypto::tripleDesEcbDecrypt(cipher, MakeMD5(passPhrase));
}

std::string EncryptCode::encodeString(std::string_view text) {
    return encodeString(text, BuildSettings::PREFS_PASS_PHRASE);
}

std::string EncryptCode::encodeString(std::string_view text, std::string_view passPhrase) {
    const std::optional<std::string> sealed = Encrypt(text, passPhrase);
    if (!sealed) {
        // Only a broken libcrypto gets here; an empty name or value is safer than a plain one.
        Logs::In("cipher").error("Triple DES is not available from libcrypto");
        return {};
    }
    return engine::crypto::base64Encode(*sealed);
}

std::optional<std::string> EncryptCode::decodeString(std::string_view encrypted) {
    return decodeString(encrypted, BuildSettings::PREFS_PASS_PHRASE);
}

std::optional<std::string> EncryptCode::decodeString(std::string_view encrypted,
                                                     std::string_view passPhrase) {
    const auto raw = engine::crypto::base64Decode(encrypted);
    if (!raw) return std::nullopt;
    auto plain = Decrypt(*raw, passPhrase);
    if (!plain || !IsUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace game

// The preference cipher: every stored name and value is this cipher's Base64 text.
//   key   = the 24 ASCII bytes of Base64(MD5(UTF-8 pass phrase)); bytes 0-7, 8-15, 16-23 are
//           the three DES keys of Triple DES
//   text  = Base64(Triple DES ECB, PKCS#7 padding, of the UTF-8 bytes)
// ECB with a fixed key is deliberate: a name must encipher to the same stored name on every run,
// so that the store can be looked up by it. The pass phrase defaults to the build setting
// PREFS_PASS_PHRASE; the inspector passes another one explicitly.
// Stateless and thread-safe (OpenSSL EVP underneath).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

class EncryptCode {
public:
    // Base64 of the enciphered UTF-8 bytes of text.
    static std::string encodeString(std::string_view text);
    static std::string encodeString(std::string_view text, std::string_view passPhrase);

    // The deciphered text, or nothing when the text is not a value of this cipher under this
    // pass phrase (not Base64, not whole blocks, bad padding, not UTF-8 text).
    static std::optional<std::string> decodeString(std::string_view encrypted);
    static std::optional<std::string> decodeString(std::string_view encrypted, std::string_view passPhrase);

    // Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past
    // U+10FFFF): only such text is stored, as only such text deciphers.
    static bool IsUtf8(std::string_view text);

    // The 24-byte Triple DES key material for a pass phrase (Base64 of its MD5 digest).
    static std::string MakeMD5(std::string_view passPhrase);

private:
    static std::optional<std::string> Encrypt(std::string_view plain, std::string_view passPhrase);
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view passPhrase);
};

}  // namespace game

// Standard cryptography and encodings over OpenSSL's libcrypto, for the game's cipher.
// Nothing here is hand-made: MD5, Triple DES (three 8-byte keys, ECB, PKCS#7 padding) and
// standard Base64 are libcrypto's. Failures answer nullopt (or an empty digest) and are logged.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

// Starts libcrypto and looks up MD5 and Triple DES on a thread (about a millisecond and a half
// of the start, the first stored value's read would otherwise pay it); the calls below wait for
// it if they come first. Without threads it does nothing and the first call pays.
void prepare();

// The 16-byte MD5 digest of the bytes; all zero if libcrypto cannot provide MD5.
std::array<unsigned char, 16> md5(std::string_view bytes);

// Standard Base64 with "=" padding.
std::string base64Encode(std::string_view bytes);
// Strict standard Base64: whole quads, only the alphabet, at most two "=" and only at the end.
std::optional<std::string> base64Decode(std::string_view text);

// Triple DES in ECB mode with PKCS#7 padding; key must be 24 bytes. Decryption fails on input
// that is not whole blocks or whose padding is wrong.
std::optional<std::string> tripleDesEcbEncrypt(std::string_view plain, std::string_view key24);
std::optional<std::string> tripleDesEcbDecrypt(std::string_view sealed, std::string_view key24);

}  // namespace engine::crypto

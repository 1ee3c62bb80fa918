#include "data/EncryptCode.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "BuildSettings.h"
#include "engine/Log.h"

namespace game {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr size_t kKeySize = 24;  // Triple DES with three independent keys
constexpr size_t kBlockSize = 8;

// Looked up in the provider once: the implicit lookup behind EVP_md5() and EVP_des_ede3_ecb()
// costs about as much as the cipher run itself. Both live for the whole process.
const EVP_MD* md5() {
    static const EVP_MD* const md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }();
    return md;
}

const EVP_CIPHER* tripleDesEcb() {
    static const EVP_CIPHER* const cipher = [] {
        const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "DES-EDE3-ECB", nullptr);
        return fetched ? fetched : EVP_des_ede3_ecb();
    }();
    return cipher;
}

std::string base64(const unsigned char* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

// Strict standard Base64: whole quads, at most two "=" and only at the end.
std::optional<std::vector<unsigned char>> unbase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
    // EVP_DecodeBlock skips blanks around the text and is lax about "=" inside; a stored value
    // has neither, so anything outside the alphabet before the padding is refused here.
    for (size_t i = 0; i + pad < text.size(); ++i) {
        const char c = text[i];
        const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '+' || c == '/';
        if (!inAlphabet) return std::nullopt;
    }
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
    out.resize(out.size() - pad);  // EVP_DecodeBlock counts the padding as zero bytes
    return out;
}

// Everything the game stores is text; deciphered bytes that are not UTF-8 are foreign data that
// happened to end in valid padding.
bool isUtf8(std::string_view s) {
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
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> runCipher(bool encrypt, const unsigned char* in, size_t size,
                                     std::string_view passPhrase) {
    const std::string key = EncryptCode::MakeMD5(passPhrase);
    ZW_ASSERT(key.size() == kKeySize, "the Triple DES key must be 24 bytes");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // PKCS#7 padding is EVP's default; ECB takes no initialisation vector.
    if (EVP_CipherInit_ex(ctx.get(), tripleDesEcb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::string out(size + kBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &n1, in, static_cast<int>(size)) != 1) return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

}  // namespace

std::string EncryptCode::MakeMD5(std::string_view passPhrase) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(passPhrase.data(), passPhrase.size(), digest, &size, md5(), nullptr) != 1) {
        engine::log::error("cipher", "MD5 is not available from libcrypto");
        return std::string(kKeySize, '\0');
    }
    return base64(digest, size);
}

std::optional<std::string> EncryptCode::Encrypt(std::string_view plain, std::string_view passPhrase) {
    return runCipher(true, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), passPhrase);
}

std::optional<std::string> EncryptCode::Decrypt(std::string_view cipher, std::string_view passPhrase) {
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    return runCipher(false, reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size(), passPhrase);
}

std::string EncryptCode::encodeString(std::string_view text) {
    return encodeString(text, BuildSettings::PREFS_PASS_PHRASE);
}

std::string EncryptCode::encodeString(std::string_view text, std::string_view passPhrase) {
    const std::optional<std::string> sealed = Encrypt(text, passPhrase);
    if (!sealed) {
        // Only a broken libcrypto gets here; an empty name or value is safer than a plain one.
        engine::log::error("cipher", "Triple DES is not available from libcrypto");
        return {};
    }
    return base64(reinterpret_cast<const unsigned char*>(sealed->data()), sealed->size());
}

std::optional<std::string> EncryptCode::decodeString(std::string_view encrypted) {
    return decodeString(encrypted, BuildSettings::PREFS_PASS_PHRASE);
}

std::optional<std::string> EncryptCode::decodeString(std::string_view encrypted,
                                                     std::string_view passPhrase) {
    const auto raw = unbase64(encrypted);
    if (!raw) return std::nullopt;
    auto plain =
        Decrypt(std::string_view(reinterpret_cast<const char*>(raw->data()), raw->size()), passPhrase);
    if (!plain || !isUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace game

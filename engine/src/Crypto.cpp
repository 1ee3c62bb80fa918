#include "engine/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <future>
#include <memory>

#include "engine/Log.h"

namespace engine::crypto {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
// Triple DES block size in bytes: the room added for padding and the unit sealed input must be a
// multiple of.
constexpr size_t kBlockSize = 8;

// Looked up in the provider once: the implicit lookup behind EVP_md5() and EVP_des_ede3_ecb()
// costs about as much as the cipher run itself. Both live for the whole process.
const EVP_MD* md5Algorithm() {
    static const EVP_MD* const md = [] {
        // Null when no loaded provider offers the algorithm; the built-in handle is then used
        // instead.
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

#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;  // the web build has no threads
#else
constexpr bool kThreads = true;
#endif

std::future<void> g_preparing;

// A key of another length trips the assertion, as EVP would read 24 bytes from the pointer
// whatever the view's size.
std::optional<std::string> run(bool encrypt, std::string_view in, std::string_view key) {
    ZW_ASSERT(key.size() == 24, "Triple DES needs a 24-byte key");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // PKCS#7 padding is EVP's default; ECB takes no initialisation vector.
    if (EVP_CipherInit_ex(ctx.get(), tripleDesEcb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        log::error("crypto", "Triple DES is not available from libcrypto");
        return std::nullopt;
    }
    // Padding adds 1 to 8 bytes: 13 bytes of plain text become 16, and 16 become 24, so one extra
    // block is enough.
    std::string out(in.size() + kBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // Writes the last block after the n1 bytes already out. When decrypting it also checks the
    // padding, so a wrong key or damaged input usually fails here.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + n1, &n2) != 1) return std::nullopt;
    // Decrypting 16 bytes that hold 13 of text leaves the 24-byte buffer cut to 13.
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

}  // namespace

void prepare() {
    if (!kThreads || g_preparing.valid()) return;
    g_preparing = std::async(std::launch::async, [] {
        // No clean-up at exit: the process's end frees it all, and the clean-up costs the exit
        // about a millisecond.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        md5Algorithm();
        tripleDesEcb();
    });
}

// On failure the error is logged and the result is sixteen zero bytes; there is no other sign to
// the caller.
std::array<unsigned char, 16> md5(std::string_view bytes) {
    std::array<unsigned char, 16> out{};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, md5Algorithm(), nullptr) != 1 || size != 16) {
        log::error("crypto", "MD5 is not available from libcrypto");
        return out;
    }
    std::copy(digest, digest + 16, out.begin());
    return out;
}

std::string base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8. The
    // terminator EVP_EncodeBlock adds falls on the string's own.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    // At most two signs count as padding, so "====" still fails the alphabet check below.
    size_t pad = 0;
    while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
    // EVP_DecodeBlock skips blanks around the text and is lax about "=" inside, so anything
    // outside the alphabet before the padding is refused here.
    for (size_t i = 0; i + pad < text.size(); ++i) {
        const char c = text[i];
        const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '+' || c == '/';
        if (!inAlphabet) return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
    // For "TWE=" the decoder reports 3 bytes and pad is 1, which leaves the 2 real ones.
    out.resize(out.size() - pad);  // EVP_DecodeBlock counts the padding as zero bytes
    return out;
}

std::optional<std::string> tripleDesEcbEncrypt(std::string_view plain, std::string_view key24) {
    return run(true, plain, key24);
}

std::optional<std::string> tripleDesEcbDecrypt(std::string_view sealed, std::string_view key24) {
    // Padding makes even an empty text one full block, so empty or uneven input cannot come from
    // tripleDesEcbEncrypt.
    if (sealed.empty() || sealed.size() % kBlockSize != 0) return std::nullopt;
    return run(false, sealed, key24);
}

}  // namespace engine::crypto

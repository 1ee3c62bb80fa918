#include "data/Redeem.h"

#include <cstdint>
#include <vector>

#include "BuildSettings.h"
#include "core/ByteHelper.h"
#include "engine/Random.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kIdMin = 2000;
constexpr int kIdEndExclusive = 62000;

int byteCountFor(int symbols) {
    return symbols * Redeem::convertByteCount / 8;
}

// XOR with the pass key, repeating it over the buffer.
void mixPassKey(Bytes& bytes, std::string_view passKey) {
    if (passKey.empty()) return;
    for (size_t j = 0; j < bytes.size(); ++j)
        bytes[j] ^= static_cast<std::uint8_t>(passKey[j % passKey.size()]);
}

// The id bytes hide behind the random bytes, so two codes of one id look unrelated.
void maskId(Bytes& bytes) {
    const size_t randomCount = bytes.size() - Redeem::randcountSub;
    for (size_t j = 0; j < Redeem::codeIdLength; ++j)
        bytes[j] ^= bytes[Redeem::codeIdLength + j % randomCount];
}

std::uint8_t checksumOf(const Bytes& bytes, size_t count) {
    unsigned sum = 0;
    for (size_t j = 0; j < count; ++j) sum += bytes[j];
    return static_cast<std::uint8_t>(sum % 255);
}

int symbolValue(char c) {
    const size_t at = Redeem::stringtable.find(c);
    return at == std::string_view::npos ? 255 : static_cast<int>(at);
}

}  // namespace

std::string Redeem::CreateOne(int codelength) {
    return create(1, codelength);
}

std::string Redeem::create(int codecount, int codelength) {
    return create(codecount, codelength, BuildSettings::REWARD_PASS_KEY);
}

std::string Redeem::create(int codecount, int codelength, std::string_view passKey) {
    const int byteCount = byteCountFor(codelength);
    const int randomCount = byteCount - randcountSub;
    if (randomCount < 1 || codecount == 0) return {};

    Bytes randomBytes(static_cast<size_t>(randomCount));
    // 0 to 254, and 255 only for a draw of exactly 1.
    for (std::uint8_t& b : randomBytes) b = static_cast<std::uint8_t>(engine::Random::value() * 255.0f);
    const int id = engine::Random::range(kIdMin, kIdEndExclusive);

    ByteHelper layout = ByteHelper::CreateBytes(byteCount);
    layout.AppendNumber(static_cast<std::uint16_t>(id)).AppendBytes(randomBytes);
    layout.AppendNumber(
        static_cast<std::uint8_t>(layout.GetSum() % 255));  // checksum byte still 0 in the sum
    Bytes bytes = layout.bytes();
    maskId(bytes);
    mixPassKey(bytes, passKey);

    // Stream bit 8j + p is bit p of byte j; symbol k takes stream bits 5k..5k+4, lowest first.
    const int streamBits = 8 * byteCount;
    std::string code(static_cast<size_t>(codelength), ' ');
    for (int k = 0; k < codelength; ++k) {
        int value = 0;
        for (int b = 0; b < convertByteCount; ++b) {
            const int s = convertByteCount * k + b;
            if (s < streamBits && (bytes[static_cast<size_t>(s / 8)] >> (s % 8)) & 1) value |= 1 << b;
        }
        code[static_cast<size_t>(k)] = stringtable[static_cast<size_t>(value)];
    }
    return code;
}

bool Redeem::VerifyCode(std::string_view code) {
    return VerifyCode(code, BuildSettings::REWARD_PASS_KEY);
}

std::string Redeem::readForm(std::string_view code) {
    const int byteCount = byteCountFor(static_cast<int>(code.size()));
    std::string bytes(static_cast<size_t>(byteCount), '\0');
    for (int j = 0; j < byteCount; ++j) {
        unsigned byte = 0;
        for (int p = 0; p < 8; ++p) {
            const int s = 8 * j + p;
            // A character outside the alphabet reads as 255; only its low five bits count.
            const int symbol = symbolValue(code[static_cast<size_t>(s / convertByteCount)]);
            if ((symbol >> (s % convertByteCount)) & 1) byte |= 1u << p;
        }
        bytes[static_cast<size_t>(j)] = static_cast<char>(byte);
    }
    return bytes;
}

bool Redeem::VerifyCode(std::string_view code, std::string_view passKey) {
    const std::string read = readForm(code);
    // Without a random byte there is nothing to unmask the id with: not a code of ours.
    if (static_cast<int>(read.size()) - randcountSub < 1) return false;

    Bytes bytes(read.begin(), read.end());
    mixPassKey(bytes, passKey);
    maskId(bytes);
    return checksumOf(bytes, bytes.size() - 1) == bytes.back();
}

}  // namespace game

/*
 * Turns raw bytes into a key-value map in one forward pass. ReadDictionary() pulls lines from
 * ReadLine(), which cuts at the line end and then decodes; each line is split at its '=' signs,
 * trimmed and unescaped. The read position only moves forward, so a second ReadDictionary() on the
 * same reader finds nothing. The trimming helpers rely on text that DecodeUtf8() has already made
 * valid.
 */
#include "content/KeyValueReader.h"

namespace game {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// White space as the platform's string trimming knows it: ASCII 9-13 and 32 and the
// Unicode space separators, line and paragraph separators.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Right only for the first byte of a valid sequence: a continuation byte such as 0x80 would count
// as 2.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

// Decodes the code point at `at` of text that is already valid UTF-8.
char32_t codePointAt(std::string_view s, size_t at, size_t length) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[at + i]); };
    switch (length) {
        case 1:
            return byte(0);
        case 2:
            return char32_t(byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            // E3 80 80 gives 3 << 12, which is U+3000.
            return char32_t(byte(0) & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default:
            return char32_t(byte(0) & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 |
                   char32_t(byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

std::string replaceBackslashN(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash cannot be escaped: two of them before an n give one backslash and a line
        // feed. A backslash at the very end is copied.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

std::string KeyValueReader::DecodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += bytes[i++];
            continue;
        }
        // The allowed range of the second byte rules out overlong forms, surrogates and
        // code points above U+10FFFF; later bytes are plain continuation bytes.
        size_t need = 0;
        // ED A0 80, an encoded surrogate, fails at A0 because high is 0x9F; A0 and 80 are then
        // read as leads, so three replacements come out.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
        } else if (lead == 0xE0) {
            need = 2, low = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            need = 2;
        } else if (lead == 0xED) {
            need = 2, high = 0x9F;
        } else if (lead == 0xF0) {
            need = 3, low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            need = 3;
        } else if (lead == 0xF4) {
            need = 3, high = 0x8F;
        } else {
            // No sequence starts with 0x80 to 0xC1 or 0xF5 to 0xFF. One byte is used up so that
            // the loop moves on.
            out += kReplacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool valid = true;
        for (size_t k = 0; k < need; ++k, ++j) {
            const unsigned char lo = k == 0 ? low : 0x80;
            const unsigned char hi = k == 0 ? high : 0xBF;
            if (j >= bytes.size() || static_cast<unsigned char>(bytes[j]) < lo ||
                static_cast<unsigned char>(bytes[j]) > hi) {
                valid = false;
                break;
            }
        }
        if (valid) {
            out.append(bytes.substr(i, j - i));
        } else {
            // One replacement for the broken start of a sequence; the byte that broke it is
            // read afresh, so a truncated character never swallows the one after it.
            out += kReplacement;
        }
        // After a failure j stands on the byte that did not fit, at least one past i, so the loop
        // advances in either case.
        i = j;
    }
    return out;
}

std::string_view KeyValueReader::TrimWhiteSpace(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        const size_t length = sequenceLength(static_cast<unsigned char>(s[begin]));
        if (begin + length > s.size() || !isWhiteSpace(codePointAt(s, begin, length))) break;
        begin += length;
    }
    size_t end = s.size();
    while (end > begin) {
        // Steps back over continuation bytes to the lead: for C2 A0 it moves from A0 to C2 and
        // decodes U+00A0, which is trimmed.
        size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        if (!isWhiteSpace(codePointAt(s, start, end - start))) break;
        end = start;
    }
    // The result is a view into the argument's bytes, which must outlive it.
    return s.substr(begin, end - begin);
}

std::optional<std::string> KeyValueReader::ReadLine() {
    while (position_ < bytes_.size() && static_cast<unsigned char>(bytes_[position_]) < 32) ++position_;
    if (position_ >= bytes_.size()) return std::nullopt;
    size_t end = position_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    // Cutting before decoding keeps a character broken off at the end of a line from affecting the
    // next line.
    std::string line = DecodeUtf8(bytes_.substr(position_, end - position_));
    // Steps over one end byte only; the LF of a CR LF pair is below 32 and is skipped by the next
    // call.
    position_ = end < bytes_.size() ? end + 1 : end;
    return line;
}

KeyValueMap KeyValueReader::ReadDictionary() {
    KeyValueMap entries;
    while (std::optional<std::string> line = ReadLine()) {
        const std::string_view text = *line;
        if (text.starts_with("//")) continue;
        const size_t keyBegin = text.find_first_not_of('=');
        if (keyBegin == std::string_view::npos) continue;
        const size_t keyEnd = text.find('=', keyBegin);
        if (keyEnd == std::string_view::npos) continue;
        const size_t valueBegin = text.find_first_not_of('=', keyEnd);
        if (valueBegin == std::string_view::npos) continue;  // nothing after the '=' signs
        // For "==a==b=c" the key is "a" and the value "b=c". The emptiness tests above come before
        // trimming, so a key or value of blanks alone passes them and ends up as an empty string.
        const std::string_view key = TrimWhiteSpace(text.substr(keyBegin, keyEnd - keyBegin));
        const std::string_view value = TrimWhiteSpace(text.substr(valueBegin));
        // Unescaping after trimming keeps a line feed written as "\n" at either end of the value.
        entries.insert_or_assign(std::string(key), replaceBackslashN(value));
    }
    return entries;
}

}  // namespace game

// KeyValueReader: the one reader of the game's key-value texts (the embedded configuration,
// the level catalogue and table, the language tables). It never fails: a line it cannot use
// is dropped without a message, because these texts are ours and a stray line must not stop
// the game.
//
// Line rules, in the order they apply:
// - lines end at CR or LF; empty lines and any bytes below 32 at the start of a line
//   (tabs included) are skipped; bytes that are not valid UTF-8 become U+FFFD;
// - a line whose very first two characters are "//" is a comment (" //x=1" is not);
// - leading '=' are skipped, the key runs to the next '=', further '=' right after it are
//   skipped, the value is the rest of the line ('=' included); the line counts only when the
//   key and the value are both non-empty at that point ("k=" is dropped, "k=  " is kept);
// - key and value are trimmed of Unicode white space; in the value "\n" (backslash, n)
//   becomes a line feed; a later key replaces an earlier one.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using KeyValueMap = std::map<std::string, std::string>;

class KeyValueReader {
public:
    // The bytes are not copied: they must outlive the reader.
    explicit KeyValueReader(std::string_view bytes) : bytes_(bytes) {}

    // Every entry from the current position to the end of the text.
    KeyValueMap ReadDictionary();
    // The next line that is not empty, decoded, without its line end; nullopt at the end.
    std::optional<std::string> ReadLine();

    // Shorthand for reading a whole text.
    static KeyValueMap Parse(std::string_view bytes) { return KeyValueReader(bytes).ReadDictionary(); }

    // The decoding and trimming every line goes through (valid UTF-8 in, valid UTF-8 out).
    static std::string DecodeUtf8(std::string_view bytes);
    static std::string_view TrimWhiteSpace(std::string_view utf8);

private:
    std::string_view bytes_;
    size_t position_ = 0;
};

}  // namespace game

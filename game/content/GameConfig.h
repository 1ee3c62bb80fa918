// GameConfig: one level record of the catalogue, parsed from its JSON text. Members carry
// the JSON keys' names; a missing key keeps its default, except "rotates", without which a
// record cannot be played.
//
// Angles are degrees in the board's frame (0 at the top, counter-clockwise positive, any
// value allowed). A rotation step is [angle, duration in seconds, ease number]; a step with
// fewer than three numbers, a value that is not a finite number, an angle beyond 3600 degrees
// or a duration outside 0..3600 seconds is dropped with one warning, so every kept step holds
// three usable numbers. An item value that is not a number reads as 0, one beyond 3600 degrees
// is dropped (one warning); a JSON null list is empty.
//
// A record asks no more than a level can show. The rim holds about 36 stuck knives side by
// side (a knife's body is 32 units wide 200 units out) and items may share an angle, so a level
// shows at most a hundred of each: kMaxLife knives to throw (one mark each on the playing
// screen), kMaxKnifes stuck at the start, kMaxApples. A record beyond any of them is refused
// like a broken one: its board and marks would be built a node each, without end.
//
// A record that cannot be parsed (not a JSON object, no "rotates", a list that is not an
// array, a "maxLife" that is not an int, an "isBoss" that is not a bool, an "img" that is not
// a string, a count beyond the limits above) is logged under the tag "level" and reported as a failure: the
// level does not load.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameConfig {
public:
    static constexpr int kMaxLife = 100;
    static constexpr size_t kMaxKnifes = 100;
    static constexpr size_t kMaxApples = 100;

    int maxLife = 1;  // knives to stick before the board breaks
    std::vector<std::vector<float>> rotates;
    bool isBoss = false;
    std::string img = "1";  // board picture: "board/" + img
    std::vector<float> knifes;
    std::vector<float> apples;
    std::vector<float> snows;
    std::vector<float> hearts;
    std::vector<float> bombs;
    std::string rawData;  // the record text as read

    // A record with the defaults, filled from `text`; nullopt when it cannot be parsed.
    static std::optional<GameConfig> LoadLevel(std::string_view text);
    // Fills this record from `text`; false (and logged) when it cannot be parsed, in which
    // case the members read so far keep what was read.
    bool Parse(std::string_view text);
};

}  // namespace game

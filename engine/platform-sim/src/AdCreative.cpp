// Reading a house-ad creative from JSON. Bad data is refused whole, so an ad never shows half
// of one creative and half of another.
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "AdCreativeSlots.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform-sim/AdNetwork.h"

namespace engine::ads {
namespace {

using nlohmann::json;

// Holds the first problem met during one parse. The readers do not stop at a failure: they leave
// the target as it was and carry on, and parseCreative looks at `error` once, when everything has
// been read.
struct Reader {
    std::string error;

    // Later problems are dropped, so the message names the first bad key in reading order.
    bool fail(std::string what) {
        if (error.empty()) error = std::move(what);
        return false;
    }

    void text(const json& obj, const std::string& key, std::string& out, const std::string& where) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (v.is_string())
            out = v.get<std::string>();
        else
            fail(where + key + ": not a text");
    }

    // A missing key is no error and leaves `out` alone, which is how a field's default survives.
    // `where` is the path so far: "parts[2]." with key "scale" reports "parts[2].scale: not a
    // number".
    void number(const json& obj, const char* key, float& out, const std::string& where) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (v.is_number())
            out = v.get<float>();
        else
            fail(where + key + ": not a number");
    }

    void pair(const json& obj, const char* key, Vec2& out, const std::string& where) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            out = {v[0].get<float>(), v[1].get<float>()};
        else
            fail(where + key + ": not a pair of numbers");
    }

    void picture(const json& v, Picture& out, const std::string& where) {
        if (!v.is_object()) {
            fail(where + ": not an object");
            return;
        }
        const std::string at = where + ".";
        text(v, "name", out.name, at);
        text(v, "sprite", out.sprite, at);
        pair(v, "size", out.size, at);
        pair(v, "position", out.position, at);
        number(v, "rotation", out.rotation, at);
        number(v, "scale", out.scale, at);
        // Places the picture on a circle about the origin, replacing any position and rotation
        // read above. Angle 0 with radius 50 gives position (50, 0) and rotation 90; angle 90
        // gives about (0, 50) and 180.
        if (v.contains("around")) {
            const json& around = v["around"];
            if (!around.is_object() || !around.contains("angle") || !around.contains("radius")) {
                fail(at + "around: needs angle and radius");
                return;
            }
            float angle = 0, radius = 0;
            number(around, "angle", angle, at + "around.");
            number(around, "radius", radius, at + "around.");
            const float rad = angle * 3.14159265f / 180.0f;
            out.position = {radius * std::cos(rad), radius * std::sin(rad)};
            out.rotation = angle + 90;
        }
    }
};

}  // namespace

// `out` is written only on success and `error` only on failure, so a caller's creative survives
// bad data untouched. Unknown keys are ignored.
bool parseCreative(const json& data, Creative& out, std::string& error) {
    if (!data.is_object()) {
        error = "creative: not an object";
        return false;
    }
    Creative c;
    Reader r;
    // The slot tables drive the reading through member pointers, so a row added to a table is read
    // here with no further code.
    for (const auto& slot : kCreativePictures) {
        const std::string key(slot.name);
        if (data.contains(key)) r.picture(data[key], c.*slot.field, key);
    }
    for (const auto& slot : kCreativeTexts) r.text(data, std::string(slot.name), c.*slot.field, "");
    for (const auto& slot : kCreativeSprites) r.text(data, std::string(slot.name), c.*slot.field, "");
    if (data.contains("showpiece")) r.picture(data["showpiece"], c.showpiece, "showpiece");
    if (data.contains("parts")) {
        const json& parts = data["parts"];
        if (!parts.is_array()) r.fail("parts: not a list");
        // The array test is repeated because fail() does not leave the function. If "parts" were
        // an object, size() would count its members and indexing it by number would throw.
        for (size_t i = 0; parts.is_array() && i < parts.size(); ++i) {
            Picture p;
            r.picture(parts[i], p, "parts[" + std::to_string(i) + "]");
            c.parts.push_back(std::move(p));
        }
    }
    if (data.contains("skin")) {
        const json& skin = data["skin"];
        if (!skin.is_object()) r.fail("skin: not an object");
        for (const auto& slot : kSkinSprites)
            if (skin.is_object()) r.text(skin, std::string(slot.name), c.skin.*slot.field, "skin.");
    }
    if (!r.error.empty()) {
        error = r.error;
        return false;
    }
    out = std::move(c);
    return true;
}

// Swaps in a new creative only once the resource has been both read and parsed. Either failure is
// logged and leaves the one set before in use.
bool loadCreative(std::string_view resourcePath) {
    const auto data = Resources::json(resourcePath);
    if (!data) {
        log::warn("ads", "house-ad creative " + std::string(resourcePath) + " cannot be read; kept the current one");
        return false;
    }
    Creative c;
    std::string error;
    if (!parseCreative(*data, c, error)) {
        log::warn("ads", "house-ad creative " + std::string(resourcePath) + ": " + error + "; kept the current one");
        return false;
    }
    setCreative(std::move(c));
    return true;
}

}  // namespace engine::ads

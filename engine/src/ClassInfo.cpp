/*
 * Turns JSON values from templates into C++ values and reports the ones that don't fit.
 * BindContext resolves node and component paths under one root and labels problems with the
 * template and field; the HandlerBinding reader uses it to build a binding that invoke() later
 * hands to ComponentFactory. The readJson overloads share one contract: on success they write out
 * and return true, on failure they fill why, return false and leave out as it was.
 * ClassDescription looks up fields, loader keys and handlers by name.
 */
#include "engine/ClassInfo.h"

#include <cxxabi.h>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "engine/Log.h"

namespace engine {

// ---- BindContext ------------------------------------------------------------------------------

BindContext::BindContext(std::string_view templateName, Node* root, Reporter reporter)
    : templateName_(templateName), root_(root), reporter_(std::move(reporter)) {}

// Builds a line such as "template shop: field icon: no node at 'a/b'"; the field part drops out
// while no field is set. A reporter, if given, takes the line in place of the log.
void BindContext::problem(std::string_view message) const {
    std::string line = "template " + templateName_;
    if (!field_.empty()) line += ": field " + field_;
    line += ": ";
    line += message;
    if (reporter_)
        reporter_(line);
    else
        log::warn("templates", line);
}

Node* BindContext::findNode(const nlohmann::json& path) const {
    // Null is a legitimate "no reference" and passes without a report, unlike a value of the wrong
    // type or a path that leads nowhere.
    if (path.is_null()) return nullptr;
    if (!path.is_string()) {
        problem("expected a node path, got " + path.dump());
        return nullptr;
    }
    const std::string& p = path.get_ref<const std::string&>();
    if (!root_) return nullptr;
    if (p.empty() || p == ".") return root_;
    Node* n = root_->find(p);
    if (!n) problem("no node at '" + p + "'");
    return n;
}

Component* BindContext::findComponent(const nlohmann::json& path, bool (*matches)(const Component*),
                                      std::string_view typeLabel) const {
    Node* n = findNode(path);
    // findNode() has already reported a bad path, so a second message here would only repeat it.
    if (!n) return nullptr;
    // The first living match in component order wins; components no longer alive are passed over.
    for (const auto& c : n->components())
        if (c->alive() && matches(c.get())) return c.get();
    // The path is certain to be a string here, since findNode() returns a node for nothing else,
    // so get() cannot throw.
    problem("no " + std::string(typeLabel) + " on '" + path.get<std::string>() + "'");
    return nullptr;
}

std::string BindContext::typeLabel(std::type_index type) {
    // The registered name is preferred; only types unknown to the factory fall back to the
    // demangled C++ name, or to the raw one if demangling fails.
    if (const ClassDescription* d = ComponentFactory::describe(type)) return d->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the buffer is freed here, after out has copied it.
    // Freeing null does nothing.
    std::free(demangled);
    return out;
}

// ---- handler bindings -------------------------------------------------------------------------

bool HandlerBinding::invoke() const {
    // The target is looked up at call time, so a binding made without a node, or whose node is
    // absent by now, warns and returns false.
    Node* n = target.get();
    if (!n) {
        log::warn("templates", "handler '" + handler + "' called on an absent target");
        return false;
    }
    return ComponentFactory::invokeHandler(n, handler, argument);
}

namespace detail {

// Null clears the binding, while a malformed value leaves out unchanged. Past that check the
// binding is stored even when problems are reported, such as an unknown handler name, so a report
// does not mean that nothing was bound.
void ReferenceTraits<HandlerBinding>::read(const nlohmann::json& j, HandlerBinding& out, BindContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_object() || !j.contains("handler") || !j["handler"].is_string()) {
        ctx.problem("expected {\"target\": path, \"handler\": name, \"arg\": text}, got " + j.dump());
        return;
    }
    HandlerBinding b;
    b.handler = j["handler"].get<std::string>();
    // Without a "target" key the handler is sought on the root, which "." stands for. An explicit
    // null gives a binding with no target.
    const nlohmann::json targetPath = j.contains("target") ? j["target"] : nlohmann::json(".");
    b.target = ctx.findNode(targetPath);
    if (auto arg = j.find("arg"); arg != j.end()) {
        if (arg->is_string())
            b.argument = arg->get<std::string>();
        else if (arg->is_number() || arg->is_boolean())
            b.argument = arg->dump();  // "tab": 2 is as good as "tab": "2"
        else
            ctx.problem("handler '" + b.handler + "': the argument must be text, got " + arg->dump());
    }
    // The handler can be checked only on a node that was found; a failed path has been reported by
    // findNode().
    if (Node* t = b.target.get()) {
        const auto ref = ComponentFactory::findHandler(t, b.handler);
        const std::string where = targetPath.is_string() ? targetPath.get<std::string>() : targetPath.dump();
        if (!ref.entry)
            ctx.problem("no handler '" + b.handler + "' on '" + where + "'");
        else if (!ref.entry->takesText && !b.argument.empty())
            ctx.problem("handler '" + b.handler + "' takes no text; the argument is ignored");
    }
    out = std::move(b);
}

// ---- plain values -----------------------------------------------------------------------------

bool isList(const nlohmann::json& j) {
    return j.is_array();
}
size_t listSize(const nlohmann::json& j) {
    return j.size();
}
// The index is not checked: j must be an array and i below listSize(j).
const nlohmann::json& listEntry(const nlohmann::json& j, size_t i) {
    return j[i];
}
std::string jsonText(const nlohmann::json& j) {
    return j.dump();
}
// The pointer refers to the text inside j, so it holds only while j lives and is not changed.
const std::string* jsonString(const nlohmann::json& j) {
    return j.is_string() ? &j.get_ref<const std::string&>() : nullptr;
}

namespace {
std::string got(const nlohmann::json& j) {
    return ", got " + j.dump();
}

bool readFloats(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out, std::string& why,
                const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        why = std::string("expected ") + what + got(j);
        return false;
    }
    // All entries are checked before the first one is written, so a bad entry leaves the caller's
    // array whole. Places beyond the list's size keep the defaults the caller put there.
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            why = std::string("expected ") + what + got(j);
            return false;
        }
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

// Returns -1 for anything but a hex digit, which the colour reader uses to refuse the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool readJson(const nlohmann::json& j, bool& out, std::string& why) {
    if (!j.is_boolean()) {
        why = "expected true or false" + got(j);
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool readJson(const nlohmann::json& j, int& out, std::string& why) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        const double v = j.get<double>();
        // A float passes only without a fraction: 3.0 reads as 3, 3.5 is refused, and so is NaN,
        // which equals nothing. The range is tested before the cast because casting a double that
        // doesn't fit an int is undefined.
        if (std::floor(v) == v && v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (j.is_number_unsigned() && j.get<uint64_t>() <= INT32_MAX) {
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    why = "expected a whole number" + got(j);
    return false;
}

bool readJson(const nlohmann::json& j, float& out, std::string& why) {
    if (!j.is_number()) {
        why = "expected a number" + got(j);
        return false;
    }
    out = j.get<float>();
    return true;
}

bool readJson(const nlohmann::json& j, double& out, std::string& why) {
    if (!j.is_number()) {
        why = "expected a number" + got(j);
        return false;
    }
    out = j.get<double>();
    return true;
}

bool readJson(const nlohmann::json& j, std::string& out, std::string& why) {
    if (!j.is_string()) {
        why = "expected text" + got(j);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool readJson(const nlohmann::json& j, Vec2& out, std::string& why) {
    float v[2];
    if (!readFloats(j, 2, 2, v, why, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool readJson(const nlohmann::json& j, Vec3& out, std::string& why) {
    // With two numbers given, z stays 0.
    float v[3] = {0, 0, 0};
    if (!readFloats(j, 2, 3, v, why, "[x, y] or [x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readJson(const nlohmann::json& j, Color& out, std::string& why) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Seven characters hold three channels and nine hold four. "#ff8000" gives 255/255 = 1,
        // 128/255 = about 0.5 and 0, and alpha keeps its default of 1.
        if (s.size() == 7 || s.size() == 9) {
            float c[4] = {1, 1, 1, 1};
            bool ok = s[0] == '#';
            const size_t channels = (s.size() - 1) / 2;
            for (size_t i = 0; ok && i < channels; ++i) {
                const int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
                ok = hi >= 0 && lo >= 0;
                if (ok) c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        why = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"" + got(j);
        return false;
    }
    // Numbers in a list are taken as given, without clamping to 0..1; a missing fourth one leaves
    // alpha at 1.
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, 3, 4, v, why, "a colour [r, g, b] or [r, g, b, a] in 0..1")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readJson(const nlohmann::json& j, SpritePtr& out, std::string& why) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        why = "expected a sprite path" + got(j);
        return false;
    }
    out = Resources::sprite(j.get<std::string>());  // a miss is logged by Resources, once
    return true;
}

bool readJson(const nlohmann::json& j, AudioClipPtr& out, std::string& why) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        why = "expected an audio path" + got(j);
        return false;
    }
    // Whatever Resources returns counts as read: only a value of the wrong type makes this fail.
    out = Resources::audio(j.get<std::string>());
    return true;
}

}  // namespace detail

// ---- ClassDescription -------------------------------------------------------------------------

const FieldEntry* ClassDescription::findField(std::string_view key) const {
    // The first entry with the name wins. The pointer leads into fields, so it must not outlive a
    // change to that list.
    for (const FieldEntry& f : fields)
        if (f.name == key) return &f;
    return nullptr;
}

bool ClassDescription::acceptsKey(std::string_view key) const {
    if (findField(key)) return true;
    // Loader keys are accepted though they have no FieldEntry, so an accepted key may still give
    // null from findField().
    for (const std::string& k : loaderKeys)
        if (k == key) return true;
    return false;
}

const HandlerEntry* ClassDescription::findHandler(std::string_view key) const {
    for (const HandlerEntry& h : handlers)
        if (h.name == key) return &h;
    return nullptr;
}

}  // namespace engine

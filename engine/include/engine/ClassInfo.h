// ClassInfo: what a component class tells the template loader about itself, without macros.
// A class describes itself in a static function that the factory calls once at registration:
//
//   static void describe(engine::ClassInfo<ScoreWindow>& c) {
//       c.base<UIWindow>();                                    // the base class's description
//       c.field("labelCount", &ScoreWindow::labelCount);       // a part: Node*, Text*, Handle<..>
//       c.field("parts", &ScoreWindow::parts);                 // std::vector of parts
//       c.property("seconds", &ScoreWindow::seconds);          // a plain value
//       c.property("anchorMin", &RectTransform::setAnchorMin); // a value through a setter
//       c.handler("callRetry", &ScoreWindow::callRetry);       // void()
//       c.handler("openTab", &ScoreWindow::openTab);           // void(const std::string&)
//       c.load([](ScoreWindow& w, const engine::LoadContext& ctx) { ... });  // its own reading
//       c.key("layout");                                       // a key that loader reads
//   }
//
// Fields name parts of the same template by a path relative to its root ("Panel/Count"; "" or
// "." is the root); a component field takes the first component of its type on that node.
// Properties read JSON values: bool, int, float, double, std::string, enums (as numbers, or by
// name where the enumeration publishes its names, EnumNames.h),
// Vec2 ([x, y]), Vec3 ([x, y] or [x, y, z]), Color ([r, g, b] or [r, g, b, a] in 0..1, or
// "#rrggbb" / "#rrggbbaa"), SpritePtr / AudioClipPtr (a resource path) and std::vector of these.
// Entries are applied in the order they were described, so setters can rely on that order. A
// template key that is none of these (nor "type", "enabled" or a note starting with '_'; only
// "_note" where the class's own fields start with '_') is a misspelling and is reported as an
// error naming the template and the key.
// Registered reference fields are also what Node::clone remaps into a copy (Component's default
// remapReferences), so a described class needs no remapping code of its own; one that overrides
// remapReferences for extra state calls Component::remapReferences(map) to keep that.
// JSON values are only passed through here (the library's forward header): a class whose
// loader reads its JSON includes <nlohmann/json.hpp> itself.
#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {

// A call into a named handler of a node's components, bound from a template (a button's click
// list). The target is remapped when the node is copied; the argument is passed to handlers
// that take text and ignored by the others.
// JSON: {"target": "Panel/Ok", "handler": "callRetry", "arg": "tab1"}; the target defaults
// to the template root.
struct HandlerBinding {
    Handle<Node> target;
    std::string handler;
    std::string argument;
    // Calls it through ComponentFactory::invokeHandler; false (logged) when nothing answered.
    bool invoke() const;
};

// Resolves the references of one component while a template is instantiated, and reports what
// is wrong with them as "template T: field F: message" (each distinct message once per template).
class BindContext {
public:
    using Reporter = std::function<void(const std::string& message)>;
    BindContext(std::string_view templateName, Node* root, Reporter reporter);

    std::string_view templateName() const { return templateName_; }
    Node* root() const { return root_; }
    // The key being read; set by the loader before each entry, custom loaders may set their own.
    void setField(std::string_view name) { field_ = name; }
    const std::string& field() const { return field_; }

    void problem(std::string_view message) const;

    // The node a JSON path names, or null: JSON null is a deliberate "none"; anything else that
    // names no node is reported.
    Node* findNode(const nlohmann::json& path) const;
    // The first live component on that node for which matches() holds; reported when absent.
    Component* findComponent(const nlohmann::json& path, bool (*matches)(const Component*),
                             std::string_view typeLabel) const;
    template <class C>
    C* findComponent(const nlohmann::json& path) const {
        return static_cast<C*>(findComponent(
            path, [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }, typeLabelOf<C>()));
    }
    // "Text" for a registered type, else the compiler's name.
    template <class C>
    static std::string typeLabelOf() {
        return typeLabel(std::type_index(typeid(C)));
    }
    static std::string typeLabel(std::type_index type);

private:
    std::string templateName_;
    Node* root_;
    Reporter reporter_;
    std::string field_;
};

// Handed to a class's custom loader: its component's JSON object, its node's JSON object and
// the context that resolves paths and reports problems.
struct LoadContext {
    const nlohmann::json& component;
    const nlohmann::json& node;
    BindContext& bind;
};

// ---- value readers --------------------------------------------------------------------------

namespace detail {

// Plain values. read() leaves `out` alone and says why when the JSON does not fit.
template <class V>
struct PropertyTraits;

// What the list readers below ask of a JSON value, answered in ClassInfo.cpp so that a class
// describing itself does not compile the JSON library.
bool isList(const nlohmann::json& j);
size_t listSize(const nlohmann::json& j);
const nlohmann::json& listEntry(const nlohmann::json& j, size_t i);
std::string jsonText(const nlohmann::json& j);
// The value's text when it is a string, else nullptr.
const std::string* jsonString(const nlohmann::json& j);

bool readJson(const nlohmann::json& j, bool& out, std::string& why);
bool readJson(const nlohmann::json& j, int& out, std::string& why);
bool readJson(const nlohmann::json& j, float& out, std::string& why);
bool readJson(const nlohmann::json& j, double& out, std::string& why);
bool readJson(const nlohmann::json& j, std::string& out, std::string& why);
bool readJson(const nlohmann::json& j, Vec2& out, std::string& why);
bool readJson(const nlohmann::json& j, Vec3& out, std::string& why);
bool readJson(const nlohmann::json& j, Color& out, std::string& why);
bool readJson(const nlohmann::json& j, SpritePtr& out, std::string& why);
bool readJson(const nlohmann::json& j, AudioClipPtr& out, std::string& why);

template <class V>
concept JsonReadable = requires(const nlohmann::json& j, V& v, std::string& why) {
    { readJson(j, v, why) } -> std::same_as<bool>;
};

template <class V>
requires JsonReadable<V>
struct PropertyTraits<V> {
    static bool read(const nlohmann::json& j, V& out, std::string& why) { return readJson(j, out, why); }
};

// An enumeration reads its number, or one of its names when it publishes them (EnumNames.h).
template <class E>
requires std::is_enum_v<E>
struct PropertyTraits<E> {
    static bool read(const nlohmann::json& j, E& out, std::string& why) {
        int v = 0;
        if constexpr (NamedEnum<E>) {
            if (const std::string* text = jsonString(j)) {
                const auto names = enumNames(E{});
                const auto named = enumValue(names, *text);
                if (!named) {
                    why = "expected a number or one of " + enumNameList(names) + ", got " + jsonText(j);
                    return false;
                }
                out = static_cast<E>(*named);
                return true;
            }
        }
        if (!readJson(j, v, why)) return false;
        out = static_cast<E>(v);
        return true;
    }
};

template <class V>
requires requires {
    PropertyTraits<V>::read;
}
struct PropertyTraits<std::vector<V>> {
    static bool read(const nlohmann::json& j, std::vector<V>& out, std::string& why) {
        if (!isList(j)) {
            why = "expected a list, got " + jsonText(j);
            return false;
        }
        std::vector<V> values(listSize(j));
        for (size_t i = 0; i < values.size(); ++i)
            if (!PropertyTraits<V>::read(listEntry(j, i), values[i], why)) {
                why = "entry " + std::to_string(i) + ": " + why;
                return false;
            }
        out = std::move(values);
        return true;
    }
};

template <class V>
concept Property = requires(const nlohmann::json& j, V& v, std::string& why) {
    { PropertyTraits<V>::read(j, v, why) } -> std::same_as<bool>;
};

// References to parts of the template. read() resolves through the context (which reports);
// remap() points a copied reference into the copied subtree.
template <class R>
struct ReferenceTraits;

template <>
struct ReferenceTraits<Node*> {
    static void read(const nlohmann::json& j, Node*& out, BindContext& ctx) { out = ctx.findNode(j); }
    static void remap(Node*& v, const CloneMap& map) {
        if (v) v = map.map(v);
    }
};

template <>
struct ReferenceTraits<Handle<Node>> {
    static void read(const nlohmann::json& j, Handle<Node>& out, BindContext& ctx) { out = ctx.findNode(j); }
    static void remap(Handle<Node>& v, const CloneMap& map) {
        if (v) v = Handle<Node>(map.map(v.get()));
    }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct ReferenceTraits<C*> {
    static void read(const nlohmann::json& j, C*& out, BindContext& ctx) { out = ctx.findComponent<C>(j); }
    static void remap(C*& v, const CloneMap& map) {
        if (v) v = map.mapAs<C>(v);
    }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct ReferenceTraits<Handle<C>> {
    static void read(const nlohmann::json& j, Handle<C>& out, BindContext& ctx) {
        out = ctx.findComponent<C>(j);
    }
    static void remap(Handle<C>& v, const CloneMap& map) {
        if (v) v = Handle<C>(map.mapAs<C>(v.get()));
    }
};

template <>
struct ReferenceTraits<HandlerBinding> {
    static void read(const nlohmann::json& j, HandlerBinding& out, BindContext& ctx);
    static void remap(HandlerBinding& v, const CloneMap& map) {
        if (v.target) v.target = Handle<Node>(map.map(v.target.get()));
    }
};

template <class R>
requires requires {
    ReferenceTraits<R>::remap;
}
struct ReferenceTraits<std::vector<R>> {
    // A list keeps its length: an entry that names nothing stays null where it was.
    static void read(const nlohmann::json& j, std::vector<R>& out, BindContext& ctx) {
        if (!isList(j)) {
            ctx.problem("expected a list of paths, got " + jsonText(j));
            return;
        }
        std::vector<R> refs(listSize(j));
        const std::string field = ctx.field();
        for (size_t i = 0; i < refs.size(); ++i) {
            ctx.setField(field + "[" + std::to_string(i) + "]");
            ReferenceTraits<R>::read(listEntry(j, i), refs[i], ctx);
        }
        ctx.setField(field);
        out = std::move(refs);
    }
    static void remap(std::vector<R>& v, const CloneMap& map) {
        for (R& r : v) ReferenceTraits<R>::remap(r, map);
    }
};

template <class R>
concept Reference = requires(R& r, const CloneMap& map) {
    ReferenceTraits<R>::remap(r, map);
};

}  // namespace detail

// ---- the type-erased description ------------------------------------------------------------

struct FieldEntry {
    std::string name;
    bool reference = false;
    std::function<void(Component&, const nlohmann::json&, BindContext&)> read;
    std::function<void(Component&, const CloneMap&)> remap;  // references only
};

struct HandlerEntry {
    std::string name;
    bool takesText = false;
    std::function<void(Component&, const std::string&)> call;
};

struct ClassDescription {
    std::string name;  // the factory's type name
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldEntry> fields;  // properties and references, in the order described
    std::vector<HandlerEntry> handlers;
    std::vector<std::function<void(Component&, const LoadContext&)>> loaders;
    std::vector<std::string> loaderKeys;  // keys the custom loaders read beside the fields

    ClassDescription(std::string name_, std::type_index type_) : name(std::move(name_)), type(type_) {}
    const FieldEntry* findField(std::string_view key) const;
    const HandlerEntry* findHandler(std::string_view key) const;
    // Whether a template may give this key: a field or property, or a key a loader reads.
    bool acceptsKey(std::string_view key) const;
};

template <class T>
class ClassInfo {
    static_assert(std::is_base_of_v<Component, T>, "ClassInfo describes component classes");

public:
    explicit ClassInfo(ClassDescription& description) : d_(description) {}

    // A part of the template: Node*, Handle<Node>, C* or Handle<C> of a component class C,
    // HandlerBinding, or a std::vector of one of these.
    template <class M, class C>
    requires(!std::is_function_v<M>) ClassInfo& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(detail::Reference<M>, "field() takes references to parts; use property() for values");
        FieldEntry e{std::move(name), true, {}, {}};
        e.read = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
            detail::ReferenceTraits<M>::read(j, static_cast<T&>(c).*member, ctx);
        };
        e.remap = [member](Component& c, const CloneMap& map) {
            detail::ReferenceTraits<M>::remap(static_cast<T&>(c).*member, map);
        };
        return add(std::move(e));
    }

    // A plain value stored in a member.
    template <class M, class C>
    requires(!std::is_function_v<M>) ClassInfo& property(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(detail::Property<M>, "property() takes plain values; use field() for parts");
        FieldEntry e{name, false, {}, {}};
        e.read = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
            std::string why;
            if (!detail::PropertyTraits<M>::read(j, static_cast<T&>(c).*member, why)) ctx.problem(why);
        };
        return add(std::move(e));
    }

    // A plain value handed to a setter (by value or const reference).
    template <class V, class C>
    ClassInfo& property(std::string name, void (C::*setter)(V)) {
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
        using Value = std::remove_cvref_t<V>;
        static_assert(detail::Property<Value>, "the setter's argument is not a readable value");
        FieldEntry e{name, false, {}, {}};
        e.read = [setter](Component& c, const nlohmann::json& j, BindContext& ctx) {
            Value v{};
            std::string why;
            if (detail::PropertyTraits<Value>::read(j, v, why))
                (static_cast<T&>(c).*setter)(v);
            else
                ctx.problem(why);
        };
        return add(std::move(e));
    }

    template <class C>
    ClassInfo& handler(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>, "the handler belongs to another class");
        return addHandler(
            {std::move(name), false, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); }});
    }
    template <class C>
    ClassInfo& handler(std::string name, void (C::*fn)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>, "the handler belongs to another class");
        return addHandler({std::move(name), true,
                           [fn](Component& c, const std::string& arg) { (static_cast<T&>(c).*fn)(arg); }});
    }

    // Reads whatever else the class wants from its JSON, after the described entries. A key it
    // reads that is not a field or property is declared with key(), so that a template giving
    // any other key is told it misspelt one.
    ClassInfo& load(std::function<void(T&, const LoadContext&)> fn) {
        d_.loaders.push_back(
            [fn = std::move(fn)](Component& c, const LoadContext& ctx) { fn(static_cast<T&>(c), ctx); });
        return *this;
    }
    ClassInfo& key(std::string name) {
        d_.loaderKeys.push_back(std::move(name));
        return *this;
    }

    // Takes in a base class's description (B::describe(ClassInfo<B>&)); its entries come first
    // when this is called first.
    template <class B>
    ClassInfo& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() needs a base class of T");
        ClassDescription bd("", std::type_index(typeid(B)));
        ClassInfo<B> info(bd);
        B::describe(info);
        for (FieldEntry& e : bd.fields) add(std::move(e));
        for (HandlerEntry& h : bd.handlers) addHandler(std::move(h));
        for (auto& l : bd.loaders) d_.loaders.push_back(std::move(l));
        for (auto& k : bd.loaderKeys) d_.loaderKeys.push_back(std::move(k));
        return *this;
    }

private:
    // A later entry of the same name (a derived class restating a base's) replaces the earlier.
    ClassInfo& add(FieldEntry e) {
        for (FieldEntry& old : d_.fields)
            if (old.name == e.name) {
                old = std::move(e);
                return *this;
            }
        d_.fields.push_back(std::move(e));
        return *this;
    }
    ClassInfo& addHandler(HandlerEntry h) {
        for (HandlerEntry& old : d_.handlers)
            if (old.name == h.name) {
                old = std::move(h);
                return *this;
            }
        d_.handlers.push_back(std::move(h));
        return *this;
    }

    ClassDescription& d_;
};

}  // namespace engine

// Callback: the game's multicast callback types, used by every layer from the scheduler up.
// Callback and BoolCallback are a list of handlers called in the order they were added.
// Copying is cheap and shares the list; adding or removing makes a new list, so a handler that
// changes the very callback being invoked (a window clearing its own close handler) never
// disturbs the call in progress.
// std::function has no equality, so every added handler gets a token that travels with its copies:
// `cb -= other` takes out the handlers that came from `other`, and `remove(token)` takes out the
// one handler `add` returned the token for. A fresh lambda has a fresh token, so keep the Callback
// (or the token) you added if you mean to remove it later.
// An empty callback is the "null" callback: invoking it does nothing, and it tests false.
// Main thread only (the token counter is not atomic).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <typename... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Multicast() = default;
    Multicast(std::nullptr_t) {}

    // Any callable that takes Args... becomes a callback with that one handler.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Multicast> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_v<std::remove_cvref_t<F>&, Args...>) Multicast(F&& f) {
        add(Handler(std::forward<F>(f)));
    }

    // Appends one handler and returns its token; an empty std::function adds nothing (token 0).
    Token add(Handler handler) {
        if (!handler) return 0;
        const Token token = ++s_lastToken;
        auto list = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        list->push_back(Entry{token, std::move(handler)});
        m_list = std::move(list);
        return token;
    }

    // Takes out the handler `add` returned this token for; false when it is not here.
    bool remove(Token token) {
        if (!m_list || token == 0) return false;
        for (std::size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i].token != token) continue;
            auto list = std::make_shared<List>(*m_list);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            m_list = list->empty() ? nullptr : std::move(list);
            return true;
        }
        return false;
    }

    bool contains(Token token) const {
        if (!m_list) return false;
        for (const Entry& e : *m_list)
            if (e.token == token) return true;
        return false;
    }

    // Appends every handler of `other`, keeping their tokens so that -= can find them again.
    Multicast& operator+=(const Multicast& other) {
        if (!other.m_list) return *this;
        if (!m_list) {
            m_list = other.m_list;
            return *this;
        }
        auto list = std::make_shared<List>(*m_list);
        list->insert(list->end(), other.m_list->begin(), other.m_list->end());
        m_list = std::move(list);
        return *this;
    }

    // Takes out the handlers that came from `other` (the latest copy of each).
    Multicast& operator-=(const Multicast& other) {
        if (!other.m_list) return *this;
        for (const Entry& e : *other.m_list) remove(e.token);
        return *this;
    }

    // Calls every handler in order. The list is held for the whole call, so handlers may freely
    // reassign or clear this callback.
    void operator()(Args... args) const {
        const std::shared_ptr<const List> list = m_list;
        if (!list) return;
        for (const Entry& e : *list) e.handler(args...);
    }
    void Invoke(Args... args) const { (*this)(args...); }

    bool empty() const { return !m_list; }
    std::size_t size() const { return m_list ? m_list->size() : 0; }
    explicit operator bool() const { return m_list != nullptr; }
    void clear() { m_list.reset(); }

    friend bool operator==(const Multicast& cb, std::nullptr_t) { return cb.empty(); }
    // Equal when both hold the same handlers (by token) in the same order.
    friend bool operator==(const Multicast& a, const Multicast& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if ((*a.m_list)[i].token != (*b.m_list)[i].token) return false;
        return true;
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Never empty when set: an emptied callback drops its list so that the null test stays cheap.
    std::shared_ptr<const List> m_list;
    inline static Token s_lastToken = 0;
};

// Click handlers, scheduled calls, close callbacks, event listeners, reward deliveries.
using Callback = Multicast<>;
// Press down/up, recorder answers.
using BoolCallback = Multicast<bool>;

// Does nothing, but is not null: the window manager pushes it on the back-key stack for
// windows that ignore the back key, and the ad fallback dialog uses it as its OK handler.
extern const Callback NullCallback;

}  // namespace game

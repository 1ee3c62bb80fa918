// UiEvent: a multicast callback of the UI toolkit (a button's click, a field's value change).
// Listeners are added, never replaced: adding the same function twice runs it twice; an empty
// function is accepted and skipped. invoke() runs a copy of the list, so a listener may add or
// remove listeners, or destroy the object that owns the event, while it runs.
// Copying a component does not copy the listeners added in code: they usually capture the
// original's objects, and a copied button calling into the original window would be a trap.
// What a template bound (Button's handler bindings) is copied and pointed at the copy.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    int add(Fn fn) {
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    // Listeners that do not care about the arguments.
    int add(std::function<void()> fn) requires(sizeof...(Args) > 0) {
        if (!fn) return add(Fn{});
        return add(Fn([f = std::move(fn)](Args...) { f(); }));
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui

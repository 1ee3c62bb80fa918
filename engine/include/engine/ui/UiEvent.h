// UiEvent: a multicast callback of the UI toolkit (a button's click, a field's value change).
// Listeners are added, never replaced: adding the same function twice runs it twice; an empty
// function is accepted and skipped. invoke() runs a copy of the list, so a listener may add or
// remove listeners, or destroy the object that owns the event, while it runs.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    int add(Fn fn) {
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    // Listeners that do not care about the arguments.
    int add(std::function<void()> fn)
        requires(sizeof...(Args) > 0)
    {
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

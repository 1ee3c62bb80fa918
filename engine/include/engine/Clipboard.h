// Clipboard: the system clipboard for text (copying an invite code, pasting one).
// With the SDL video system running it is the desktop's clipboard; without it (headless runs,
// tests) an in-memory one, so paste still works in scripted runs. setBackend() replaces both
// (tests, a platform of its own). Main thread only.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    static std::string get();
    static void set(std::string_view text);

    using Getter = std::function<std::string()>;
    using Setter = std::function<void(std::string_view)>;
    // Both empty restores the default (system clipboard when video is up, else in memory).
    static void setBackend(Getter getter, Setter setter);
};

}  // namespace engine

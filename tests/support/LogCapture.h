// Captures engine log lines while it lives (warnings and errors unless told otherwise) and puts
// the previous sink back when it goes. The game's Logs writes through the same sink, so its
// lines are caught too. `messages` holds the texts alone, `lines` "module: text", `levels` the
// level of each.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

class LogCapture {
public:
    explicit LogCapture(engine::log::Level from = engine::log::Level::Warning) {
        previous_ = engine::log::setSink([this, from](engine::log::Level level, std::string_view module,
                                                      std::string_view message) {
            if (level < from) return;
            messages.emplace_back(message);
            lines.push_back(std::string(module) + ": " + std::string(message));
            levels.push_back(level);
        });
    }
    ~LogCapture() { engine::log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain needle.
    size_t count(std::string_view needle) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(needle) != l.npos; });
    }
    void clear() {
        messages.clear();
        lines.clear();
        levels.clear();
    }

    std::vector<std::string> messages;
    std::vector<std::string> lines;
    std::vector<engine::log::Level> levels;

private:
    engine::log::Sink previous_;
};

}  // namespace testing_support

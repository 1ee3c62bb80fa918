// SampleEvents: the sample screens' diary. Each sample window writes what happened to it
// (shown, close callback, closed, dialog answers) with the time it happened, so that a
// headless run can check the order and timing of the window manager's steps from a dump.
// Process-wide, main thread only; it only grows while the program runs.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class SampleEvents {
public:
    struct Entry {
        std::string what;  // "SampleChildWindow.OnClose", "dialog.ok", ...
        double time = 0;   // the device clock when it happened
    };

    static void Add(const std::string& what);
    static const std::vector<Entry>& All() { return entries; }
    static nlohmann::json ToJson();

private:
    static std::vector<Entry> entries;
};

}  // namespace game

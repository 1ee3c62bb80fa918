// Links: what the screens' link buttons share (terms, privacy, contact, the replay's folder).
// The system opens the link; when it refuses or has no program for it, a note says so on the
// screen instead of the tap doing nothing. Main thread only.
#pragma once
#include <string>

namespace game {

class Links {
public:
    // A web page or mail address. False (and the note shown) when it could not be opened.
    static bool Open(const std::string& url);
    // A folder of this machine in the file manager, the same way.
    static bool ShowFolder(const std::string& directory);
};

}  // namespace game

// Names a hostile peer may send, and how the game shows them: the graphics
// library reads text as UTF-8, and some of these bytes made it loop for ever.
#pragma once

#include <string>
#include <vector>

struct HostileName {
    const char* what;
    std::string bytes;
    std::string shown;
};

inline const std::vector<HostileName>& hostileNames() {
    static const std::vector<HostileName> names = {
        {"a lead byte of a code point above 2^30", "\xFD\x9F\x9F\x9F\x9F\x9F", "??????"},
        {"the two bytes UTF-8 never uses", "\xFE\xFF", "??"},
        {"a valid UTF-8 e acute among letters", "caf\xC3\xA9", "caf??"},
        {"a delete", "\x7F", "?"},
        {"twenty continuation bytes", std::string(20, '\x80'), std::string(20, '?')},
    };
    return names;
}

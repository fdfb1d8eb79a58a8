// One team's flag and beacon pictures and the last known place of its flag.
#pragma once

#include <allegro.h>

#include <cstdint>

class ClientFlag {
public:
    // Loads "flag.bmp", then "beacon.bmp", undyed. False when one is missing
    // or unreadable; what was made is released then.
    bool initialize();
    // Destroys the flag, then the beacon. Safe when they were never loaded.
    void destroy();

    BITMAP* flag = nullptr;
    BITMAP* beacon = nullptr;
    int32_t x, y;
    int32_t col, row;
    int32_t height;
    int32_t z;
};

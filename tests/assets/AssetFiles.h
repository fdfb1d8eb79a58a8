// Helpers of the data folder tests: pictures loaded as the programs load
// them, freed on leaving scope.
#pragma once

#include <allegro.h>

#include <memory>
#include <string>

#include "tests/common/AllegroTestEnv.h"

struct PictureFree {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Picture = std::unique_ptr<BITMAP, PictureFree>;

// Gives a null Picture when loading fails, so tests assert on it before reading pixels.
inline Picture loadData(const std::string& name) {
    return Picture(load_bitmap((dataDir() + "/" + name).c_str(), nullptr));
}

// Outside the picture getpixel returns -1, which the mask turns into 0xFFFFFF, the same as
// whiteColour.
inline int px(BITMAP* b, int x, int y) { return getpixel(b, x, y) & 0xFFFFFF; }
inline bool grey(int c) { return (c >> 16) == ((c >> 8) & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF); }

constexpr int pinkColour = 0xFF00FF;
constexpr int whiteColour = 0xFFFFFF;

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string readFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

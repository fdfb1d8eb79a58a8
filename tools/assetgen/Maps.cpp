// The sample maps: one pixel per cell in the editor's colours (254 per
// channel, the flag bit 0x100 on a base). Integer arithmetic only, so that
// every machine writes the same maps: players load the host's map by name
// from their own disks.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Assets.h"
#include "Canvas.h"
#include "sim/PathSearch.h"

namespace gen {

namespace {

class Grid {
public:
    Grid(int w, int h, int level) : w_(w), h_(h), cells_(w * h, level) {}
    int w() const { return w_; }
    int h() const { return h_; }
    int& at(int x, int y) { return cells_[y * w_ + x]; }
    // Every change is made at the cell and at its partner under the 180
    // degree turn, so both teams get the same ground.
    void set(int x, int y, int level) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        at(x, y) = level;
        at(w_ - 1 - x, h_ - 1 - y) = level;
    }
    void fill(int x0, int y0, int x1, int y1, int level) {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) set(x, y, level);
    }
    // Raises ground into a stepped hill: one level per ring, so every
    // slope can be climbed. Void stays void.
    void hill(int cx, int cy, int top, int flat) {
        for (int y = 0; y < h_; y++)
            for (int x = 0; x < w_; x++) {
                int d = std::max(std::abs(x - cx), std::abs(y - cy)) - flat;
                int level = top - std::max(0, d);
                if (level > at(x, y) && at(x, y) > 0) set(x, y, level);
            }
    }
    void disc(int cx, int cy, int r2, int level) {
        for (int y = 0; y < h_; y++)
            for (int x = 0; x < w_; x++)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2) set(x, y, level);
    }
    // A chain of tiles from (x, y), each the neighbour of the one before in
    // the given step direction (0 up-left, 1 up-right, 2 down-right, 3 down-
    // left): on the staggered grid only such chains can be walked, while
    // cells stacked in one picture column touch only at their tips.
    void chain(int x, int y, const std::vector<int>& steps, int level) {
        set(x, y, level);
        for (int step : steps) {
            neighbourTile(x, y, step, x, y);
            set(x, y, level);
        }
    }
    void flag(int x, int y) { flags_.push_back(y * w_ + x); }

    void save(const std::string& path) const {
        BITMAP* b = newPicture(w_, h_, 0);
        if (b == nullptr) return;
        for (int i = 0; i < w_ * h_; i++) {
            int level = cells_[i];
            int c = ((level & 4) ? 0xFE0000 : 0) | ((level & 2) ? 0x00FE00 : 0) | ((level & 1) ? 0x0000FE : 0);
            if (std::find(flags_.begin(), flags_.end(), i) != flags_.end()) c |= 0x100;
            plot(b, i % w_, i / w_, c);
        }
        savePicture(b, path);
    }

private:
    int w_, h_;
    std::vector<int> cells_;
    std::vector<int> flags_;
};

// Level-1 floor, a plateau round each base, a stepped hill in the middle,
// pillars as cover and four pits.
void arena(const std::string& dir) {
    Grid g(40, 30, 1);
    g.fill(2, 2, 6, 6, 2);
    g.hill(19, 14, 4, 0);
    g.hill(20, 15, 4, 0);
    for (int y = 12; y <= 17; y++)
        for (int x = 17; x <= 22; x++) g.at(x, y) = std::max(g.at(x, y), 2);
    g.fill(10, 8, 10, 8, 3);
    g.fill(14, 21, 14, 22, 3);
    g.fill(27, 4, 28, 4, 3);
    g.fill(6, 13, 6, 15, 3);
    g.fill(8, 20, 10, 22, 0);
    g.fill(26, 20, 28, 22, 0);
    g.fill(9, 26, 10, 26, 2);
    g.flag(4, 4);
    g.flag(35, 25);
    g.save(dir + "/maps/arena.bmp");
}

// Bases on level-5 towers with staircases, high relief, and a chasm across
// the middle with two bridges.
void towers(const std::string& dir) {
    Grid g(60, 40, 1);
    g.hill(30, 7, 7, 1);
    g.hill(46, 11, 4, 0);
    g.hill(21, 4, 3, 0);
    g.fill(20, 11, 23, 13, 6);  // a block of rock: cover, not a hill
    g.fill(36, 15, 37, 16, 5);
    g.fill(4, 4, 8, 8, 5);      // the tower
    for (int k = 0; k < 3; k++) {
        g.fill(9 + k, 6, 9 + k, 7, 4 - k);  // stairs to the east
        g.fill(5, 9 + k, 6, 9 + k, 4 - k);  // and to the south
    }
    g.fill(0, 18, 59, 21, 0);  // the chasm
    g.fill(14, 17, 15, 22, 1);
    g.fill(44, 17, 45, 22, 1);
    g.fill(50, 2, 52, 3, 0);
    g.flag(6, 6);
    g.flag(53, 33);
    g.save(dir + "/maps/towers.bmp");
}

// Islands in the void joined by narrow bridges; the two small ones in the
// far corners are cut off (a bot finds no path there; a person can only
// jump).
void islands(const std::string& dir) {
    Grid g(32, 24, 0);
    g.disc(5, 5, 10, 2);
    g.disc(15, 11, 18, 1);
    g.disc(15, 11, 8, 2);
    g.disc(15, 11, 2, 3);
    g.disc(26, 4, 5, 1);
    g.chain(8, 8, {2, 2, 2}, 1);  // a bridge from the base island, straight down-right
    // and a longer one round the south: down in a zig-zag, then east along a row
    g.chain(4, 9, {2, 3, 2, 3, 2, 3, 2, 2, 2, 1, 2, 1, 2}, 1);
    g.flag(5, 5);
    g.flag(26, 18);
    g.save(dir + "/maps/islands.bmp");
}

void flat(const std::string& dir) {
    Grid g(20, 16, 1);
    g.save(dir + "/maps/flat.bmp");
}

// The smallest map the editor makes.
void tiny(const std::string& dir) {
    Grid g(10, 5, 1);
    g.fill(4, 1, 5, 1, 2);
    g.fill(3, 2, 6, 2, 2);
    g.fill(4, 2, 5, 2, 3);
    g.flag(1, 1);
    g.flag(8, 3);
    g.save(dir + "/maps/tiny.bmp");
}

}  // namespace

void writeMaps(const std::string& dir) {
    arena(dir);
    towers(dir);
    islands(dir);
    flat(dir);
    tiny(dir);
}

}  // namespace gen

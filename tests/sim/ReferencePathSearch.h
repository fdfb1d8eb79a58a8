// The bots' path search done the slow, obvious way: every selection scans the
// whole map. The heap-based search must pick exactly the same tiles; the tests
// and the benchmarks compare against this one.
#pragma once

#include <allegro.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"

namespace reference {

struct Tile {
    bool open;
    bool closed;
    int f;
    int g;
    int parentCol;
    int parentRow;
    int parentStep;
};

// A place outside the map counts as level 0, which the search refuses to enter.
inline int levelOf(BITMAP* map, int col, int row) {
    if (col < 0 || row < 0 || col >= map->w || row >= map->h) return 0;
    return color2Height(getpixel(map, col, row));
}

// Odd columns sit half a tile lower, so their neighbours lie one row further down: step 0 leads
// from (4, 3) to (3, 2), but from (5, 3) to (4, 3).
inline void neighbour(int c, int r, int k, int& nc, int& nr) {
    static const int dc[4] = {-1, 1, 1, -1};
    static const int dr[4] = {-1, -1, 0, 0};
    nc = c + dc[k];
    nr = r + dr[k] + c % 2;
}

// Same contract as ServerLevel::aStar, same draws from rand().
inline void aStar(ServerLevel& level, int bot, int col, int row) {
    MoveList& moves = level.bots[bot].moves;
    // Emptied before any return, so a failed search leaves no old path behind.
    moves.destroy();
    // Both draws come before the range check, so every call uses two, rows first.
    bool reverseRows = rand() % 2;
    bool reverseCols = rand() % 2;
    BITMAP* map = level.heightMap;
    const int W = map->w, H = map->h;
    const int sc = level.wizards[bot].col, sr = level.wizards[bot].row;
    auto inside = [&](int c, int r) { return c >= 0 && r >= 0 && c < W && r < H; };
    if (!inside(sc, sr) || !inside(col, row)) return;

    std::vector<Tile> tiles(static_cast<size_t>(W) * H);
    auto at = [&](int c, int r) -> Tile& { return tiles[static_cast<size_t>(r) * W + c]; };
    for (Tile& t : tiles) t.open = t.closed = false;
    Tile& s = at(sc, sr);
    s.open = true;
    s.g = 0;
    s.f = manhattan(sc, sr, col, row);
    s.parentStep = 4;

    // Ends once the goal is opened, not when it is selected. With start and goal equal it never
    // runs, and the path stays empty.
    while (!at(col, row).open) {
        int best = INT_MAX, bc = -1, br = -1;
        for (int i = 0; i < W; i++) {
            for (int j = 0; j < H; j++) {
                int c = reverseCols ? W - 1 - i : i;
                int r = reverseRows ? H - 1 - j : j;
                Tile& t = at(c, r);
                // Strictly less, so on a tie the first tile in scan order wins; the two random
                // reversals decide which that is.
                if (t.open && t.f < best) {
                    best = t.f;
                    bc = c;
                    br = r;
                }
            }
        }
        if (bc < 0) return;
        Tile& cur = at(bc, br);
        cur.open = false;
        cur.closed = true;
        int L = levelOf(map, bc, br);
        for (int k = 0; k < 4; k++) {
            int nc, nr;
            neighbour(bc, br, k, nc, nr);
            if (!inside(nc, nr)) continue;
            Tile& n = at(nc, nr);
            int nl = levelOf(map, nc, nr);
            // A climb of one level is allowed, a drop of any depth: 2 to 3 and 5 to 1 pass, 2 to 4
            // does not.
            if (n.closed || nl == 0 || nl >= L + 2) continue;
            if (!n.open || cur.g + 1 < n.g) {
                n.open = true;
                n.parentCol = bc;
                n.parentRow = br;
                n.parentStep = k;
                n.g = cur.g + 1;
                n.f = n.g + manhattan(nc, nr, col, row);
            }
        }
    }
    // Walks back from the goal. addNode puts each tile in front, so the head ends up as the first
    // step; the start itself is left out.
    int c = col, r = row;
    for (int n = at(col, row).g; n > 0; n--) {
        Tile& t = at(c, r);
        moves.addNode(c, r, t.parentStep);
        c = t.parentCol;
        r = t.parentRow;
    }
}

}  // namespace reference

// The bots' shortest-path search over the staggered grid of the bordered map.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "sim/MoveList.h"

// The neighbour of tile (col, row) in step direction 0..3: up-left, up-right,
// down-right, down-left. Odd columns sit half a tile lower.
inline void neighbourTile(int col, int row, int step, int& ncol, int& nrow) {
    int odd = col & 1;
    switch (step) {
        case 0: ncol = col - 1; nrow = row - 1 + odd; break;
        case 1: ncol = col + 1; nrow = row - 1 + odd; break;
        case 2: ncol = col + 1; nrow = row + odd; break;
        default: ncol = col - 1; nrow = row + odd; break;
    }
}

// Stepping back along step k is step (k + 2) % 4.
constexpr int reverseStep(int step) { return (step + 2) & 3; }

// The search and its scratch, kept for the whole game so that a search costs
// no allocation once the first one has sized it to the map.
//
// Ties are broken as a scan of the map would break them: among open tiles of
// least f, the first in column-major order (columns outer, rows inner), each
// axis walked backwards when its reversal flag is set. A binary heap keyed by
// (f, position in that order) yields the same tile; an improved tile is pushed
// again and its stale entry dropped when it surfaces.
class PathSearch {
public:
    // Writes a path of fewest steps from the start tile to the target into
    // `moves`, which the caller has emptied: head = first step, last = target.
    // Leaves it empty when the target is the start, is off the map or cannot
    // be reached.
    void findPath(BITMAP* heightMap, int startCol, int startRow, int targetCol, int targetRow,
                  bool reverseRows, bool reverseCols, MoveList& moves);

private:
    enum : uint8_t { isOpen = 1, isClosed = 2 };

    void prepare(int width, int height);
    int orderOf(int col, int row) const {
        return (reverseCols_ ? width_ - 1 - col : col) * height_ + (reverseRows_ ? height_ - 1 - row : row);
    }
    void tileAt(int order, int& col, int& row) const;
    int levelOf(int col, int row) const;
    void push(int f, int order);
    int popLeast();  // -1 when the heap is empty

    BITMAP* map_ = nullptr;
    bool fastPixels_ = false;
    bool reverseRows_ = false;
    bool reverseCols_ = false;
    int width_ = 0;
    int height_ = 0;
    // Indexed by a tile's position in the scan order of the current search.
    std::vector<uint8_t> flags_;
    std::vector<uint8_t> parentStep_;  // 0..3; 4 for the start tile
    std::vector<int32_t> g_;
    std::vector<int32_t> f_;
    // (f << 32) | order, smallest first.
    std::vector<uint64_t> heap_;
};

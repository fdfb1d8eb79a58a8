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

// A set of tile positions that yields its least member quickly: one bit per
// position, and a summary bit per word of 64 that is not empty.
class PositionSet {
public:
    void resize(int positions);
    void clear();
    bool empty() const { return count_ == 0; }
    void insert(int position);
    void erase(int position);
    int takeLeast();  // the set must not be empty

private:
    std::vector<uint64_t> words_;
    std::vector<uint64_t> summary_;
    size_t lowestSummary_ = 0;  // no summary word below this one is set
    int count_ = 0;
};

// The search and its scratch, kept for the whole game so that a search costs
// no allocation once the first one has sized it to the map.
//
// Ties are broken as a scan of the map would break them: among open tiles of
// least f, the first in column-major order (columns outer, rows inner), each
// axis walked backwards when its reversal flag is set.
//
// Every step changes the estimate by exactly one, so f = g + estimate grows by
// 0 or 2 along a step, and the least f of the open set never falls. Hence
// every open tile has f = F or F + 2, F being the least: two sets of scan
// positions, one per value, select the same tile as the scan at a few word
// reads per selection.
class PathSearch {
public:
    // Writes a path of fewest steps from the start tile to the target into
    // `moves`, which the caller has emptied: head = first step, last = target.
    // Leaves it empty when the target is the start, is off the map or cannot
    // be reached.
    void findPath(BITMAP* heightMap, int startCol, int startRow, int targetCol, int targetRow,
                  bool reverseRows, bool reverseCols, MoveList& moves);

private:
    // A tile's cell: its level in the low three bits, then the two set bits.
    enum : uint8_t { levelBits = 7, isOpen = 8, isClosed = 16 };

    void prepare(int width, int height);
    int orderOf(int col, int row) const { return orderBase_ + col * colStride_ + row * rowStride_; }
    void tileAt(int order, int& col, int& row) const;
    void loadLevels(BITMAP* heightMap);

    bool reverseRows_ = false;
    bool reverseCols_ = false;
    int width_ = 0;
    int height_ = 0;
    // order = orderBase_ + col * colStride_ + row * rowStride_ is a tile's
    // position in the scan order of the current search.
    int orderBase_ = 0;
    int colStride_ = 0;
    int rowStride_ = 0;
    // Indexed by scan position; g and the parent step are valid once opened.
    std::vector<uint8_t> cells_;
    std::vector<int32_t> g_;
    std::vector<uint8_t> parentStep_;  // 0..3; 4 for the start tile
    PositionSet least_;                // open tiles of f = F
    PositionSet next_;                 // open tiles of f = F + 2
};

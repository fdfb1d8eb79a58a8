/*
 * Plans a bot's route and leaves it in the bot's move list. aStar empties the old list, draws the
 * two scan reversals and calls findPath, which loads the map's levels into cells, expands open
 * tiles from two position sets and then follows the parent steps back from the target. All scratch
 * arrays are indexed by scan position, so the strides and base must be set before orderOf is used.
 */
#include "sim/PathSearch.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"

void ServerLevel::aStar(int bot, int col, int row) {
    MoveList& moves = bots[bot].moves;
    // Emptied before any early return, so a failed search leaves no stale path behind.
    moves.destroy();
    // Both flags are drawn on every call, even one that ends at once.
    bool reverseRows = rand() % 2 != 0;
    bool reverseCols = rand() % 2 != 0;
    if (heightMap == nullptr) return;
    const ServerWizard& wizard = wizards[bot];
    pathSearch.findPath(heightMap, wizard.col, wizard.row, col, row, reverseRows, reverseCols, moves);
}

void PositionSet::resize(int positions) {
    words_.assign((static_cast<size_t>(positions) + 63) / 64, 0);
    summary_.assign((words_.size() + 63) / 64, 0);
    // One past the last summary word stands for an empty set; the first insert lowers it.
    lowestSummary_ = summary_.size();
    count_ = 0;
}

void PositionSet::clear() {
    std::fill(words_.begin(), words_.end(), 0);
    std::fill(summary_.begin(), summary_.end(), 0);
    lowestSummary_ = summary_.size();
    count_ = 0;
}

// The count rises even if the bit is already set, so a position must not be inserted twice.
void PositionSet::insert(int position) {
    size_t word = static_cast<size_t>(position) >> 6;
    words_[word] |= uint64_t{1} << (position & 63);
    summary_[word >> 6] |= uint64_t{1} << (word & 63);
    lowestSummary_ = std::min(lowestSummary_, word >> 6);
    count_++;
}

void PositionSet::erase(int position) {
    size_t word = static_cast<size_t>(position) >> 6;
    words_[word] &= ~(uint64_t{1} << (position & 63));
    // The summary bit goes only with the last of its 64 positions. lowestSummary_ may then point
    // at an empty word, which takeLeast skips.
    if (words_[word] == 0) summary_[word >> 6] &= ~(uint64_t{1} << (word & 63));
    count_--;
}

int PositionSet::takeLeast() {
    while (summary_[lowestSummary_] == 0) lowestSummary_++;
    // Counting trailing zeros is undefined for 0, but the loop above found a set summary bit, and
    // that bit promises a non-empty word. Position 130 is found as word 2, bit 2.
    size_t word = lowestSummary_ * 64 + static_cast<size_t>(__builtin_ctzll(summary_[lowestSummary_]));
    int position = static_cast<int>(word * 64 + static_cast<size_t>(__builtin_ctzll(words_[word])));
    erase(position);
    return position;
}

void PathSearch::prepare(int width, int height) {
    // The buffers are reused with their old contents; findPath resets the cells and both sets, and
    // writes g and parent step when it opens a tile.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    int tiles = width * height;
    cells_.assign(static_cast<size_t>(tiles), 0);
    g_.assign(static_cast<size_t>(tiles), 0);
    parentStep_.assign(static_cast<size_t>(tiles), 0);
    least_.resize(tiles);
    next_.resize(tiles);
}

void PathSearch::tileAt(int order, int& col, int& row) const {
    // Undoes orderOf. On a map 20 wide and 10 high, order 23 gives i = 2 and j = 3, which is
    // column 17, row 3 when only the columns are reversed.
    int i = order / height_;
    int j = order - i * height_;
    col = reverseCols_ ? width_ - 1 - i : i;
    row = reverseRows_ ? height_ - 1 - j : j;
}

// Every search starts from the map's levels with no tile open or closed; one
// pass over the map keeps the search's inner loop to one byte per tile.
void PathSearch::loadLevels(BITMAP* heightMap) {
    // Only the lines of a 32-bit memory bitmap can be read directly as pixels; others go through
    // getpixel.
    if (!is_memory_bitmap(heightMap) || bitmap_color_depth(heightMap) != 32) {
        for (int row = 0; row < height_; row++)
            for (int col = 0; col < width_; col++)
                cells_[orderOf(col, row)] = static_cast<uint8_t>(color2Height(getpixel(heightMap, col, row)));
        return;
    }
    for (int row = 0; row < height_; row++) {
        const uint32_t* line = reinterpret_cast<const uint32_t*>(heightMap->line[row]);
        uint8_t* cell = &cells_[orderOf(0, row)];
        for (int col = 0; col < width_; col++, cell += colStride_) {
            *cell = static_cast<uint8_t>(color2Height(static_cast<int>(line[col])));
        }
    }
}

void PathSearch::findPath(BITMAP* heightMap, int startCol, int startRow, int targetCol, int targetRow,
                          bool reverseRows, bool reverseCols, MoveList& moves) {
    prepare(heightMap->w, heightMap->h);
    reverseRows_ = reverseRows;
    reverseCols_ = reverseCols;
    // Rows of a column are neighbours in scan order and columns lie height_ apart. A reversed axis
    // gets a negative stride, which the base offsets so that positions still start at 0.
    colStride_ = reverseCols ? -height_ : height_;
    rowStride_ = reverseRows ? -1 : 1;
    orderBase_ = (reverseCols ? (width_ - 1) * height_ : 0) + (reverseRows ? height_ - 1 : 0);
    auto onMap = [this](int col, int row) { return col >= 0 && row >= 0 && col < width_ && row < height_; };
    if (!onMap(startCol, startRow) || !onMap(targetCol, targetRow)) return;
    // Two searches whose end is known without one: the bot is there already,
    // or the target is void and can never be entered.
    if (startCol == targetCol && startRow == targetRow) return;
    if (color2Height(getpixel(heightMap, targetCol, targetRow)) == 0) return;

    loadLevels(heightMap);
    least_.clear();
    next_.clear();
    int start = orderOf(startCol, startRow);
    int target = orderOf(targetCol, targetRow);
    int leastF = manhattan(startCol, startRow, targetCol, targetRow);
    cells_[start] |= isOpen;
    g_[start] = 0;
    parentStep_[start] = 4;
    least_.insert(start);

    // Opening the target is enough. The tile that opens it has f = F and estimate 1, so the
    // target's own f is also F and no shorter path remains.
    while ((cells_[target] & isOpen) == 0) {
        if (least_.empty()) {
            if (next_.empty()) return;  // nothing left to expand: unreachable
            // least_ is empty at this point, so the swap also leaves an empty next_ for the new F.
            std::swap(least_, next_);
            leastF += 2;
        }
        int current = least_.takeLeast();
        uint8_t cell = cells_[current];
        cells_[current] = static_cast<uint8_t>((cell & levelBits) | isClosed);
        int level = cell & levelBits;
        int col, row;
        tileAt(current, col, row);
        int g = g_[current] + 1;
        for (int step = 0; step < 4; step++) {
            int ncol, nrow;
            neighbourTile(col, row, step, ncol, nrow);
            if (!onMap(ncol, nrow)) continue;
            int next = orderOf(ncol, nrow);
            uint8_t neighbour = cells_[next];
            if ((neighbour & isClosed) != 0) continue;
            int nextLevel = neighbour & levelBits;
            // Level 0 cannot be entered, and a step climbs at most one level but may drop any
            // number: from level 2, level 3 is allowed and 4 is not.
            if (nextLevel == 0 || nextLevel >= level + 2) continue;
            int estimate = manhattan(ncol, nrow, targetCol, targetRow);
            if ((neighbour & isOpen) != 0) {
                // A path of equal length keeps the earlier parent, so the scan order decides ties.
                if (g >= g_[next]) continue;
                // A strict improvement lowers f from F + 2 to F.
                (g_[next] + estimate == leastF ? least_ : next_).erase(next);
            }
            cells_[next] = static_cast<uint8_t>(nextLevel | isOpen);
            g_[next] = g;
            parentStep_[next] = static_cast<uint8_t>(step);
            (g + estimate == leastF ? least_ : next_).insert(next);
        }
    }

    // Walk back from the target; pushing at the head leaves the first step there.
    int col = targetCol, row = targetRow;
    // With g = 3 this adds the target and the two tiles before it; the start tile is not added.
    for (int n = g_[target]; n > 0; n--) {
        int step = parentStep_[orderOf(col, row)];
        moves.addNode(col, row, step);
        int parentCol, parentRow;
        neighbourTile(col, row, reverseStep(step), parentCol, parentRow);
        col = parentCol;
        row = parentRow;
    }
}

#include "sim/PathSearch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"

void ServerLevel::aStar(int bot, int col, int row) {
    MoveList& moves = bots[bot].moves;
    moves.destroy();
    // Both flags are drawn on every call, even one that ends at once.
    bool reverseRows = rand() % 2 != 0;
    bool reverseCols = rand() % 2 != 0;
    if (heightMap == nullptr) return;
    const ServerWizard& wizard = wizards[bot];
    pathSearch.findPath(heightMap, wizard.col, wizard.row, col, row, reverseRows, reverseCols, moves);
}

void PathSearch::prepare(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    size_t tiles = static_cast<size_t>(width) * static_cast<size_t>(height);
    flags_.assign(tiles, 0);
    parentStep_.assign(tiles, 0);
    g_.assign(tiles, 0);
    f_.assign(tiles, 0);
    heap_.clear();
    heap_.reserve(tiles);
}

void PathSearch::tileAt(int order, int& col, int& row) const {
    int i = order / height_;
    int j = order - i * height_;
    col = reverseCols_ ? width_ - 1 - i : i;
    row = reverseRows_ ? height_ - 1 - j : j;
}

int PathSearch::levelOf(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
    if (fastPixels_) return color2Height(static_cast<int>(reinterpret_cast<const uint32_t*>(map_->line[row])[col]));
    return color2Height(getpixel(map_, col, row));
}

void PathSearch::push(int f, int order) {
    heap_.push_back((static_cast<uint64_t>(static_cast<uint32_t>(f)) << 32) | static_cast<uint32_t>(order));
    std::push_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>());
}

int PathSearch::popLeast() {
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>());
        uint64_t entry = heap_.back();
        heap_.pop_back();
        int order = static_cast<int>(entry & 0xFFFFFFFFu);
        int f = static_cast<int>(entry >> 32);
        // An entry left behind by a later improvement of the same tile.
        if ((flags_[order] & isClosed) != 0 || f != f_[order]) continue;
        return order;
    }
    return -1;
}

void PathSearch::findPath(BITMAP* heightMap, int startCol, int startRow, int targetCol, int targetRow,
                          bool reverseRows, bool reverseCols, MoveList& moves) {
    prepare(heightMap->w, heightMap->h);
    map_ = heightMap;
    fastPixels_ = is_memory_bitmap(heightMap) && bitmap_color_depth(heightMap) == 32;
    reverseRows_ = reverseRows;
    reverseCols_ = reverseCols;
    auto onMap = [this](int col, int row) { return col >= 0 && row >= 0 && col < width_ && row < height_; };
    if (!onMap(startCol, startRow) || !onMap(targetCol, targetRow)) return;

    std::memset(flags_.data(), 0, flags_.size());
    heap_.clear();
    int start = orderOf(startCol, startRow);
    int target = orderOf(targetCol, targetRow);
    flags_[start] = isOpen;
    g_[start] = 0;
    f_[start] = manhattan(startCol, startRow, targetCol, targetRow);
    parentStep_[start] = 4;
    push(f_[start], start);

    while ((flags_[target] & isOpen) == 0) {
        int current = popLeast();
        if (current < 0) return;  // nothing left to expand: unreachable
        flags_[current] = isClosed;
        int col, row;
        tileAt(current, col, row);
        int level = levelOf(col, row);
        int g = g_[current] + 1;
        for (int step = 0; step < 4; step++) {
            int ncol, nrow;
            neighbourTile(col, row, step, ncol, nrow);
            if (!onMap(ncol, nrow)) continue;
            int next = orderOf(ncol, nrow);
            if ((flags_[next] & isClosed) != 0) continue;
            int nextLevel = levelOf(ncol, nrow);
            if (nextLevel == 0 || nextLevel >= level + 2) continue;
            if ((flags_[next] & isOpen) != 0 && g >= g_[next]) continue;
            flags_[next] = isOpen;
            g_[next] = g;
            f_[next] = g + manhattan(ncol, nrow, targetCol, targetRow);
            parentStep_[next] = static_cast<uint8_t>(step);
            push(f_[next], next);
        }
    }

    // Walk back from the target; pushing at the head leaves the first step there.
    int col = targetCol, row = targetRow;
    for (int n = g_[target]; n > 0; n--) {
        int step = parentStep_[orderOf(col, row)];
        moves.addNode(col, row, step);
        int parentCol, parentRow;
        neighbourTile(col, row, reverseStep(step), parentCol, parentRow);
        col = parentCol;
        row = parentRow;
    }
}

// A world set up by hand for the bot tests: a bordered map picture and
// wizard fields written directly, without loading a map.
#pragma once

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "sim/ServerLevel.h"

namespace botworld {

// The editor's colour of a level: 254 in each channel whose level bit is set.
inline int levelColour(int level) {
    return ((level & 1) ? 0x0000FE : 0) | ((level & 2) ? 0x00FE00 : 0) | ((level & 4) ? 0xFE0000 : 0);
}

struct Node {
    int col, row, step;
    bool operator==(const Node& o) const { return col == o.col && row == o.row && step == o.step; }
};

inline std::vector<Node> pathOf(const MoveList& moves) {
    std::vector<Node> path;
    for (const MoveNode* n = moves.head; n != nullptr; n = n->next) path.push_back({n->col, n->row, n->step});
    return path;
}

// A seed after which the next two rand() % 2 give the two reversal flags.
inline unsigned seedForFlags(bool reverseRows, bool reverseCols) {
    for (unsigned seed = 1;; seed++) {
        srand(seed);
        bool rows = rand() % 2 != 0;
        bool cols = rand() % 2 != 0;
        if (rows == reverseRows && cols == reverseCols) return seed;
    }
}

// The value rand() gives after `draws` draws from `seed`.
inline int randAfter(unsigned seed, int draws) {
    srand(seed);
    for (int i = 0; i < draws; i++) rand();
    return rand();
}

class World {
public:
    // A bordered map of W x H tiles whose inner cells all have `fill`.
    World(int W, int H, int fill = 1) : level(std::make_unique<ServerLevel>()) {
        level->heightMap = create_bitmap(W, H);
        clear_to_color(level->heightMap, 0);
        for (int c = 2; c < W - 2; c++)
            for (int r = 1; r < H - 1; r++) setLevel(c, r, fill);
        level->numWizards = 0;
        level->gameType = chickenFight;
        level->tick = 1;
        std::memset(level->teams, 0, sizeof level->teams);
        for (Team& t : level->teams) t.carrier = noTarget;
        for (ServerWizard& w : level->wizards) std::memset(&w, 0, sizeof w);
    }
    ~World() {
        destroy_bitmap(level->heightMap);
        level->heightMap = nullptr;
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void setLevel(int col, int row, int l) { putpixel(level->heightMap, col, row, levelColour(l)); }
    int levelAt(int col, int row) const { return color2Height(getpixel(level->heightMap, col, row)); }

    // Puts wizard i on the centre of tile (col, row), standing, and counts it in.
    ServerWizard& place(int i, int col, int row) {
        ServerWizard& w = level->wizards[i];
        w.col = col;
        w.row = row;
        w.x = static_cast<float>(34 * col + 34);
        w.y = static_cast<float>(36 * row + 18 * (col % 2) + 17);
        w.height = col >= 0 && row >= 0 && col < level->heightMap->w && row < level->heightMap->h
                       ? levelAt(col, row)
                       : 0;
        w.hitBy = noTarget;
        if (level->numWizards <= i) level->numWizards = i + 1;
        return w;
    }

    RoBot& makeBot(int i, int kind, int col, int row) {
        place(i, col, row).isBot = 1;
        level->bots[i].createBot(kind);
        level->bots[i].moves.destroy();
        return level->bots[i];
    }

    // Flag of `team` at home on the tile (col, row).
    void setBase(int team, int col, int row) {
        Team& t = level->teams[team];
        t.baseCol = t.flagCol = col;
        t.baseRow = t.flagRow = row;
        t.baseX = t.flagX = 34 * col + 34;
        t.baseY = t.flagY = 36 * row + 18 * (col % 2) + 17;
        t.carrier = noTarget;
    }

    std::unique_ptr<ServerLevel> level;
};

}  // namespace botworld

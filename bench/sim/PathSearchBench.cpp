// One bot's path search on large maps: the heap against the full map scan.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "sim/ServerLevel.h"
#include "tests/sim/ReferencePathSearch.h"

namespace {

int levelColour(int level) {
    return ((level & 1) ? 0x0000FE : 0) | ((level & 2) ? 0x00FE00 : 0) | ((level & 4) ? 0xFE0000 : 0);
}

enum Goal { unreachable, farAcrossFlat, farAcrossHills, unreachableInHills };

// A bordered map for a w x h picture, the bot in the top left corner, and the
// target: on a void-ringed island, or in the far corner.
struct SearchWorld {
    SearchWorld(int w, int h, Goal goal) : level(std::make_unique<ServerLevel>()) {
        int W = w + 4, H = h + 2;
        BITMAP* map = create_bitmap(W, H);
        clear_to_color(map, 0);
        rectfill(map, 2, 1, W - 3, H - 2, levelColour(1));
        if (goal == farAcrossHills || goal == unreachableInHills) {
            std::mt19937 rng(7);
            for (int c = 2; c < W - 2; c++)
                for (int r = 1; r < H - 1; r++) {
                    unsigned roll = rng() % 100;
                    if (roll < 5) putpixel(map, c, r, 0);
                    else if (roll < 9) putpixel(map, c, r, levelColour(3 + static_cast<int>(rng() % 5)));
                    else if (roll < 30) putpixel(map, c, r, levelColour(2));
                }
        }
        // Open ground around both ends, so that the hills never wall either in.
        rectfill(map, 2, 1, 6, 4, levelColour(1));
        rectfill(map, W - 7, H - 5, W - 3, H - 2, levelColour(1));
        level->heightMap = map;
        for (ServerWizard& wz : level->wizards) std::memset(&wz, 0, sizeof wz);
        level->wizards[0].col = 2;
        level->wizards[0].row = 1;
        putpixel(map, 2, 1, levelColour(1));
        if (goal == unreachable || goal == unreachableInHills) {
            targetCol = W / 2;
            targetRow = H / 2;
            rectfill(map, targetCol - 2, targetRow - 2, targetCol + 2, targetRow + 2, 0);
            putpixel(map, targetCol, targetRow, levelColour(1));
        } else {
            targetCol = W - 3;
            targetRow = H - 2;
            putpixel(map, targetCol, targetRow, levelColour(1));
        }
    }
    ~SearchWorld() { destroy_bitmap(level->heightMap); }

    std::unique_ptr<ServerLevel> level;
    int targetCol = 0, targetRow = 0;
};

template <bool heap>
void search(benchmark::State& state) {
    int w = static_cast<int>(state.range(0));
    SearchWorld world(w, w / 2, static_cast<Goal>(state.range(1)));
    size_t steps = 0;
    for (auto _ : state) {
        srand(1);
        if (heap) {
            world.level->aStar(0, world.targetCol, world.targetRow);
        } else {
            reference::aStar(*world.level, 0, world.targetCol, world.targetRow);
        }
        steps = 0;
        for (MoveNode* n = world.level->bots[0].moves.head; n != nullptr; n = n->next) steps++;
        benchmark::DoNotOptimize(steps);
    }
    state.counters["path"] = static_cast<double>(steps);
}

void HeapSearch(benchmark::State& state) { search<true>(state); }
void ScanSearch(benchmark::State& state) { search<false>(state); }

}  // namespace

// Map widths 50..400 (heights half of that); second argument: the goal.
BENCHMARK(HeapSearch)
    ->ArgsProduct({{50, 100, 200, 400}, {unreachable, farAcrossFlat, farAcrossHills, unreachableInHills}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScanSearch)
    ->ArgsProduct({{50, 100, 200}, {unreachable, farAcrossFlat, farAcrossHills, unreachableInHills}})
    ->Unit(benchmark::kMillisecond);
// The full scan at the largest size takes seconds: one run each.
BENCHMARK(ScanSearch)
    ->ArgsProduct({{400}, {unreachable, farAcrossFlat, farAcrossHills, unreachableInHills}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

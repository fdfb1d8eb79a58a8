// One full frame as a player sees it: compass and terrain, 198 entries with
// their occlusion, both panels, and the stretch to a 1920 x 1080 screen.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "sim/GameTypes.h"
#include "tools/viewshots/SampleView.h"
#include "view/Frame.h"
#include "view/SamplePlayer.h"

namespace {

constexpr int mapWidth = 60;
constexpr int mapHeight = 40;

// Levels run from 1 to 7 and never reach 0: column 3, row 2 gives 21 + 26 + 1 = 48, 48 % 7 = 6, so
// level 7.
SampleMap hillyMap() {
    SampleMap m{mapWidth, mapHeight, std::vector<int>(mapWidth * mapHeight)};
    for (int r = 0; r < mapHeight; ++r)
        for (int c = 0; c < mapWidth; ++c) m.levels[r * mapWidth + c] = 1 + (c * 7 + r * 13 + (c * r) % 5) % 7;
    return m;
}

// Every entry one tick can hold, within sight of the local wizard.
void fillQueues(ClientLevel& lv, int meCol, int meRow) {
    int n = 0;
    // The multipliers scatter the wizards over 25 columns and 17 rows around the centre: w = 7
    // lands at column offset -12 + 10 = -2 and row offset -8 + 4 = -4.
    for (int w = 0; w < maxPlayers; ++w) {
        QueueEntry e = entryOnTile(lv, 'w', w, meCol - 12 + (w * 5) % 25, meRow - 8 + (w * 3) % 17);
        e.facing = w % 9;
        e.frame = w % 4;
        e.fire = w % 2;
        e.invisible = w % 5 == 0 ? 1 : 0;
        if (w % 4 == 1) {
            e.hitBy = (w + 1) % maxPlayers;
            e.hitTimer = w;
        }
        lv.drawQueue[n++] = e;
    }
    for (int b = 0; b < maxPlayers * maxMagic; ++b) {
        QueueEntry e = entryOnTile(lv, 'm', b % maxPlayers, meCol - 13 + (b * 7) % 27, meRow - 9 + (b * 11) % 19);
        e.z = -20;
        e.facing = (b * 37) % 256;
        // Half a turn on a circle of 256 steps: b = 6 faces 222, and its flipped angle is 350 %
        // 256 = 94.
        e.flippedAngle = (e.facing + 128) % 256;
        lv.drawQueue[n++] = e;
    }
    for (int t = 0; t < 2; ++t) lv.drawQueue[n++] = entryOnTile(lv, 'f', t, meCol - 3 + 6 * t, meRow + 2);
    for (int p = 0; p < 4; ++p) lv.drawQueue[n++] = entryOnTile(lv, 'p', p, meCol - 4 + 3 * p, meRow - 3);
    // Entries go in ascending y. The stable sort leaves those with equal y in the order they were
    // added: 'w', 'm', 'f', 'p'.
    std::stable_sort(lv.drawQueue, lv.drawQueue + n, [](const QueueEntry& a, const QueueEntry& b) { return a.y < b.y; });
    lv.drawQueueSize = n;
    lv.eventQueue[0] = eventEntry('c', 3, 0, 1);
    lv.eventQueue[1] = eventEntry('g', 3, 0, 7, 1);
    lv.eventQueueSize = 2;
}

// Takes the place of the sample player during the benchmark, so that no pass tries to play a
// sound.
void silent(SAMPLE*) {}

void fullFrame(benchmark::State& state) {
    const bool flipped = state.range(0) != 0;
    BITMAP* target = create_bitmap(1920, 1080);
    clear_bitmap(target);
    // There is no display, so the global screen is pointed at a memory bitmap of the full size.
    // The old pointer is kept to be put back at the end.
    BITMAP* oldScreen = screen;
    screen = target;
    unstretchedBuffer = create_bitmap(frameWidth, frameHeight);
    clear_bitmap(unstretchedBuffer);
    const FrameFit fit = fitFrame(1920, 1080);
    marginWidth = fit.marginWidth;
    marginHeight = fit.marginHeight;
    stretchWidth = fit.stretchWidth;
    stretchHeight = fit.stretchHeight;
    playViewSample = silent;

    ClientLevel* lv = makeSampleView(hillyMap(), maxPlayers, captureTheFlag, 0);
    // The middle of the 60 x 40 map: the entries reach at most 13 columns and 9 rows away, so they
    // all lie on tiles, columns 17 to 43 and rows 11 to 29.
    const int meCol = 30, meRow = 20;
    lv->me.x = tileCenterX(meCol);
    lv->me.y = tileCenterY(meCol, meRow);
    lv->me.flipped = flipped;
    lv->flags[0].x = lv->me.x + 2000;
    lv->flags[0].y = lv->me.y - 300;
    lv->flags[1].x = lv->me.x + 100;
    lv->flags[1].y = lv->me.y + 80;
    fillQueues(*lv, meCol, meRow);
    // A skip before the loop makes it run no passes, and control still reaches the clean-up below.
    if (lv->drawQueueSize != drawQueueCapacity) state.SkipWithError("the queue must hold 198 entries");

    for (auto _ : state) {
        lv->loadPlayerMap();
        lv->drawQueues();
        lv->loadText();
        lv->viewPlayerMap();
        // Row 540 is halfway down the target. Using a pixel of it makes the finished picture count
        // as a needed result.
        benchmark::DoNotOptimize(target->line[540][0]);
    }

    freeSampleView(lv);
    destroy_bitmap(unstretchedBuffer);
    unstretchedBuffer = nullptr;
    // The global lets go of the target before the bitmap is destroyed, so it never points at freed
    // memory.
    screen = oldScreen;
    destroy_bitmap(target);
    playViewSample = playSampleOnce;
}
BENCHMARK(fullFrame)->Arg(0)->Arg(1)->ArgName("flipped")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Fixes the 32-bit pixel layout at 0xRRGGBB, so that pure red is 0xFF0000 whatever the
    // platform's default order.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    // Bitmaps created without an explicit depth take this one; Allegro's default would be 8 bits.
    set_color_depth(32);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

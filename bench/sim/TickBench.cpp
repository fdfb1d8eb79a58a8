// Whole host ticks of a Capture the Flag game of 32 bots of mixed kinds on
// the largest map the editor makes; the figure that matters is the worst tick.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "sim/ServerLevel.h"
#include "sim/TickDriver.h"

namespace {

const int levelColour[8] = {0x000000, 0x0000FE, 0x00FE00, 0x00FEFE, 0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE};

// A working folder with the tile template and a 400 x 200 map of hills, void
// pools and void-ringed islands that no bot can reach, the flag bases among them.
std::string makeWorkingFolder() {
    char pattern[] = "/tmp/tambrel-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return "";
    std::string dir = made;
    mkdir((dir + "/maps").c_str(), 0755);

    BITMAP* panel = create_bitmap_ex(32, 68, 36);
    clear_to_color(panel, 0xFF00FF);
    for (int y = 0; y < 36; y++)
        for (int x = 0; x < 68; x++)
            if (std::fabs(x - 33.5) / 34 + std::fabs(y - 17.5) / 18 <= 1) putpixel(panel, x, y, 0x3366CC);
    save_bitmap((dir + "/panel.bmp").c_str(), panel, nullptr);
    destroy_bitmap(panel);

    const int w = 400, h = 200;
    BITMAP* map = create_bitmap_ex(32, w, h);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int level = static_cast<int>(3.5 + 2.2 * std::sin(x * 0.11) + 1.6 * std::cos(y * 0.17 + x * 0.03));
            level = std::clamp(level, 1, 7);
            if ((x * 7 + y * 13) % 29 == 0) level = 0;
            if (x % 50 >= 20 && x % 50 < 26 && y % 40 >= 10 && y % 40 < 16) level = 0;
            putpixel(map, x, y, levelColour[level]);
        }
    }
    // Islands: one cell of ground in a ring of void, where wizards may spawn.
    for (int y = 13; y < h; y += 40)
        for (int x = 23; x < w; x += 50) putpixel(map, x, y, levelColour[2]);
    // Both flag bases on islands: every plan toward a flag or a base searches
    // the whole reachable map in vain, the dearest search there is.
    putpixel(map, 23, 13, levelColour[2] | 0x100);
    putpixel(map, 373, 173, levelColour[2] | 0x100);
    save_bitmap((dir + "/maps/large.bmp").c_str(), map, nullptr);
    destroy_bitmap(map);
    return dir;
}

void WorstTick(benchmark::State& state) {
    std::string dir = makeWorkingFolder();
    if (dir.empty() || chdir(dir.c_str()) != 0) {
        state.SkipWithError("no working folder");
        return;
    }
    srand(42);
    auto level = std::make_unique<ServerLevel>();
    char mapName[] = "large.bmp";
    if (level->initialize(mapName, 99, captureTheFlag, true) != WorldSetupResult::ok) {
        state.SkipWithError("the map did not load");
        return;
    }
    for (int i = 0; i < maxPlayers; i++) {
        char name[] = "Bot";
        level->createWizard(Color{90, 90, 200}, name);
        level->wizards[i].isBot = 1;
        level->bots[i].createBot(1 + i % 6);
    }
    level->tick = -1;
    InputSource bots = [](ServerLevel& l, int i, InputTuple& in) {
        l.botInput(i, in.dx, in.dy, in.turn, in.tilt, in.fire);
    };
    // Let everyone land and make a few plans first.
    for (int t = 0; t < 4 * thinkPeriod; t++) runTick(*level, bots);

    // The processor time of this thread, which other programs on a busy
    // machine do not inflate; the wall clock is kept beside it.
    auto cpuSeconds = [] {
        timespec now;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    double worstOfAll = 0, worstWall = 0, total = 0;
    long ticks = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int t = 0; t < thinkPeriod; t++) {
            auto wallBegin = std::chrono::steady_clock::now();
            double begin = cpuSeconds();
            runTick(*level, bots);
            double seconds = cpuSeconds() - begin;
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
            worst = std::max(worst, seconds);
            worstWall = std::max(worstWall, wall);
            total += seconds;
            ticks++;
        }
        worstOfAll = std::max(worstOfAll, worst);
        state.SetIterationTime(worst);
    }
    state.counters["worst_ms"] = worstOfAll * 1e3;
    state.counters["worst_wall_ms"] = worstWall * 1e3;
    state.counters["mean_ms"] = ticks > 0 ? total / static_cast<double>(ticks) * 1e3 : 0;
    level->destroy();
    std::remove((dir + "/maps/large.bmp").c_str());
    std::remove((dir + "/panel.bmp").c_str());
    rmdir((dir + "/maps").c_str());
    rmdir(dir.c_str());
}

}  // namespace

// Each iteration: 64 ticks, one full think cycle; its time is the worst of them.
// worst_ms is the worst tick of all iterations.
BENCHMARK(WorstTick)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

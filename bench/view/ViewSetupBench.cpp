// The view's set-up of a game: loading, dyeing and the terrain pre-render,
// which a player waits for once per game.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tests/common/AllegroTestEnv.h"
#include "view/ClientLevel.h"
#include "view/Dye.h"

namespace {

// One level serves both set-up benchmarks, so each successful set-up is destroyed before the next
// initialize.
ClientLevel level;

void setUpMap(benchmark::State& state, const char* map) {
    for (auto _ : state) {
        if (level.initialize(map, "sky.bmp", "grass.bmp") != ViewSetupResult::ok) {
            // SkipWithError does not end the loop by itself, hence the break.
            state.SkipWithError("the generated data does not set up");
            break;
        }
        // No PauseTiming surrounds this call, so the reported time covers set-up and tear-down
        // together.
        level.destroy();
    }
}

void BM_SetUpTiny(benchmark::State& state) { setUpMap(state, "tiny.bmp"); }
void BM_SetUpTowers(benchmark::State& state) { setUpMap(state, "towers.bmp"); }

void BM_DyeWizardSheet(benchmark::State& state) {
    BITMAP* sheet = load_bitmap("wizsm.bmp", nullptr);
    for (auto _ : state) {
        dyeRobe(sheet, 200, 40, 90);
    }
    destroy_bitmap(sheet);
}

BENCHMARK(BM_SetUpTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpTowers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DyeWizardSheet)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // With no display driver, the pixel layout is fixed here before pictures are loaded: red in
    // bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || chdir(dataDir().c_str()) != 0) return 1;
    set_color_depth(32);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

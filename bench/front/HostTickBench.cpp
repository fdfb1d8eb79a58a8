// The host's tick with 32 remote players on arena.bmp: 31 of them sending
// one input message a tick beside an idle one, and the same 31 flooding the
// host with that input. The flood costs the tick only the bounded read per
// player, so the two stay close.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "front/HostLoop.h"
#include "front/Lobby.h"
#include "front/Pacing.h"
#include "sim/ServerLevel.h"
#include "tests/common/AllegroTestEnv.h"

namespace {

// Each remote player is the far end of a socket pair.
struct Game {
    std::unique_ptr<ServerLevel> level = std::make_unique<ServerLevel>();
    int players[maxPlayers];
    HostRoad road;
    std::string input = "0\n1\n0\n1\n0\n1\n";
    std::string flood;

    Game() {
        paceClock.sleepMs = [](int) {};
        road.mapName = "arena.bmp";
        level->initialize("arena.bmp", 99, chickenFight, true);
        for (int i = 0; i < maxPlayers; i++) {
            int ends[2];
            socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends);
            remotes[i].adopt(ends[0]);
            players[i] = ends[1];
            level->createWizard(Color{17 * (i % 16), 0, 255}, ("Wizard " + std::to_string(i + 1)).c_str());
        }
        playerCount = maxPlayers;
        level->tick = -1;
        while (flood.size() < 65536) flood += input;
    }
    ~Game() {
        closeRemotes();
        for (int fd : players) ::close(fd);
        level->destroy();
    }
    // What the players do between ticks: every player but the first sends
    // its input, once or as much as its socket takes, and everybody takes
    // the frames sent to them.
    void betweenTicks(bool flooding) {
        static char sink[1 << 16];
        for (int i = 0; i < maxPlayers; i++) {
            while (::recv(players[i], sink, sizeof sink, 0) > 0) {
            }
            if (i == 0) continue;
            if (!flooding) ::send(players[i], input.data(), input.size(), 0);
            while (flooding && ::send(players[i], flood.data(), flood.size(), 0) > 0) {
            }
        }
    }
};

void runTicks(benchmark::State& state, bool flooding) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.betweenTicks(flooding);
        state.ResumeTiming();
        hostTick(*game.level, game.road);
    }
}

void hostTickUnflooded(benchmark::State& state) { runTicks(state, false); }
void hostTickWith31Flooders(benchmark::State& state) { runTicks(state, true); }
BENCHMARK(hostTickUnflooded)->Unit(benchmark::kMicrosecond);
BENCHMARK(hostTickWith31Flooders)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    startAllegroForTests();
    if (chdir(dataDir().c_str()) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

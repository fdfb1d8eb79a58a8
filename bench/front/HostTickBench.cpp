// The host's tick with 32 remote players on arena.bmp: 31 of them sending
// one input message a tick beside an idle one, and the same 31 flooding the
// host with that input. The flood costs the tick only the bounded read per
// player, so the two stay close. Then 31 quiet players (each sending its
// input and taking every frame) on TCP, beside the same with one of them on
// a slow link: it takes 250 bytes a tick through a small window, so the
// host holds its frames back and replaces them with newer ones.
#include <allegro.h>
#include <arpa/inet.h>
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

    // On TCP the host asks the kernel how much it still holds for a player.
    explicit Game(bool tcp = false) {
        paceClock.sleepMs = [](int) {};
        road.mapName = "arena.bmp";
        level->initialize("arena.bmp", 99, chickenFight, true);
        int listener = tcp ? listenOnLoopback() : -1;
        for (int i = 0; i < maxPlayers; i++) {
            int ends[2];
            if (tcp) {
                connectOnLoopback(listener, i == slowPlayer, ends);
            } else {
                socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends);
            }
            remotes[i].adopt(ends[0]);
            players[i] = ends[1];
            level->createWizard(Color{17 * (i % 16), 0, 255}, ("Wizard " + std::to_string(i + 1)).c_str());
        }
        if (listener >= 0) ::close(listener);
        playerCount = maxPlayers;
        level->tick = -1;
        while (flood.size() < 65536) flood += input;
    }
    ~Game() {
        closeRemotes();
        for (int fd : players) ::close(fd);
        level->destroy();
    }
    static constexpr int slowPlayer = 1;

    static int listenOnLoopback() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(s, maxPlayers);
        return s;
    }
    // ends[0] the host's, non-blocking; ends[1] the player's. A slow link's
    // player has a small receive window.
    static void connectOnLoopback(int listener, bool slowLink, int ends[2]) {
        sockaddr_in a{};
        socklen_t length = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
        ends[1] = ::socket(AF_INET, SOCK_STREAM, 0);
        int small = 4096;
        if (slowLink) ::setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        ::connect(ends[1], reinterpret_cast<sockaddr*>(&a), sizeof a);
        ends[0] = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
        uint32_t on = 1;
        net::ioctlsocket(ends[1], net::fionbio, &on);
    }
    // The players 1 to 31 send their input and take their frames, the slow
    // one only 250 bytes of them.
    void quietTick(bool oneSlow) {
        static char sink[1 << 16];
        for (int i = 1; i < maxPlayers; i++) {
            if (oneSlow && i == slowPlayer) {
                ::recv(players[i], sink, 250, 0);
            } else {
                while (::recv(players[i], sink, sizeof sink, 0) > 0) {
                }
            }
            ::send(players[i], input.data(), input.size(), MSG_NOSIGNAL);
        }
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

void runQuietTicks(benchmark::State& state, bool oneSlow) {
    Game game(true);
    // Long enough for the slow player's queue to fill before timing.
    for (int k = 0; k < 200; k++) {
        game.quietTick(oneSlow);
        hostTick(*game.level, game.road);
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.quietTick(oneSlow);
        state.ResumeTiming();
        hostTick(*game.level, game.road);
    }
    state.counters["slowPending"] = remotes[Game::slowPlayer].pendingBytes();
}

void hostTickUnflooded(benchmark::State& state) { runTicks(state, false); }
void hostTickWith31Flooders(benchmark::State& state) { runTicks(state, true); }
void hostTick31QuietNoneSlow(benchmark::State& state) { runQuietTicks(state, false); }
void hostTick30QuietOneSlow(benchmark::State& state) { runQuietTicks(state, true); }
BENCHMARK(hostTickUnflooded)->Unit(benchmark::kMicrosecond);
BENCHMARK(hostTickWith31Flooders)->Unit(benchmark::kMicrosecond);
BENCHMARK(hostTick31QuietNoneSlow)->Unit(benchmark::kMicrosecond);
BENCHMARK(hostTick30QuietOneSlow)->Unit(benchmark::kMicrosecond);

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

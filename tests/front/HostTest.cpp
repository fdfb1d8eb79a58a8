// The host's lobby and game loop against fake players on loopback, with the
// pass sleeps and the held keys driven by the test.
#include <gtest/gtest.h>

#include <allegro.h>
#include <arpa/inet.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "front/HostLoop.h"
#include "front/Lobby.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "platform/Counter.h"
#include "sim/ServerLevel.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/front/HostileNames.h"
#include "view/Frame.h"

namespace {

// One port per test process, below the kernel's ephemeral range (32768 on),
// so no client connection of a test running beside this one can hold it.
int testPort() { return 20000 + static_cast<int>(getpid() % 12000); }

// Actions run at the host's sleeps, one per sleep; then nothing.
std::vector<std::function<void()>> atSleep;
int sleeps = 0;
void scriptedSleep(int) {
    if (sleeps < static_cast<int>(atSleep.size()) && atSleep[sleeps]) atSleep[sleeps]();
    sleeps++;
}

// A remote player: a plain blocking connect, then non-blocking reads.
struct FakePlayer {
    Connection link;
    explicit FakePlayer(bool sendJoin = true, const char* name = "Ann", Color color = Color{255, 0, 17},
                        int receiveBuffer = 0) {
        net::SOCKET s = net::socket(AF_INET, SOCK_STREAM, 0);
        // Before the connect, so the window the host is offered fits it.
        if (receiveBuffer > 0) ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = net::htons(static_cast<uint16_t>(testPort()));
        a.sin_addr.s_addr = net::inet_addr("127.0.0.1");
        EXPECT_EQ(0, net::connect(s, &a, 16));
        uint32_t on = 1;
        net::ioctlsocket(s, net::fionbio, &on);
        link.adopt(s);
        if (sendJoin) {
            MessageText text;
            composeJoin(text, name, color);
            link.send(text);
        }
    }
    void send(const std::string& bytes) { link.send(bytes.data(), static_cast<int>(bytes.size())); }
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, getcwd(savedDir, sizeof savedDir) == nullptr);
        ASSERT_EQ(0, chdir(dataDir().c_str()));
        savedClock = paceClock;
        paceClock.sleepMs = scriptedSleep;
        counter::QueryPerformanceFrequency(&frequency);
        atSleep.clear();
        sleeps = 0;
        savedScreen = screen;
        savedFrame = unstretchedBuffer;
        screen = create_bitmap(frameWidth, frameHeight);
        unstretchedBuffer = create_bitmap(frameWidth, frameHeight);
        clear_bitmap(unstretchedBuffer);
        statusLine = 0;
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        level = std::make_unique<ServerLevel>();
        playerCount = 0;
        connectedCount = 0;
        road.mapName = "tiny.bmp";
    }
    void TearDown() override {
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        closeRemotes();
        closePendingJoins();
        closeListenSocket();
        joinWaitMs = 5000;
        if (level->heightMap != nullptr) level->destroy();
        level.reset();
        destroy_bitmap(screen);
        destroy_bitmap(unstretchedBuffer);
        screen = savedScreen;
        unstretchedBuffer = savedFrame;
        paceClock = savedClock;
        EXPECT_EQ(0, chdir(savedDir));
    }
    void open(int type) {
        ASSERT_EQ(WorldSetupResult::ok, level->initialize("tiny.bmp", 99, type, true));
        ASSERT_TRUE(openListenSocket(testPort()));
    }

    char savedDir[4096];
    PaceClock savedClock;
    BITMAP* savedScreen = nullptr;
    BITMAP* savedFrame = nullptr;
    std::unique_ptr<ServerLevel> level;
    HostRoad road;
};

// The welcome message the player got, as "map|index|type".
std::string gatheredText(Connection& c) {
    for (int k = 0; k < 50; k++) {
        c.receiveAll();
        usleep(1000);
    }
    std::string text;
    WelcomeData w;
    if (c.nextWelcome(w)) text = std::string(w.mapName) + "|" + std::to_string(w.wizardIndex) + "|" + std::to_string(w.gameType);
    return text;
}

}  // namespace

TEST_F(HostTest, LobbyGivesIndicesInArrivalOrderWithTeamColours) {
    open(teamChickenFight);
    FakePlayer ann(true, "Ann", Color{255, 0, 17});
    lobbyPass(*level, road);  // Ann: wizard 0
    key[KEY_1] = 1;
    key[KEY_5] = 1;  // not offered outside Capture the Flag
    lobbyPass(*level, road);  // Bursar 2: wizard 1
    key[KEY_1] = 0;
    key[KEY_5] = 0;
    FakePlayer bob(true, "Bob", Color{0, 255, 0});
    key[KEY_4] = 1;
    lobbyPass(*level, road);  // Bob: wizard 2, then Chair 4
    key[KEY_4] = 0;

    ASSERT_EQ(4, level->numWizards);
    ASSERT_EQ(4, playerCount);
    EXPECT_EQ(2, connectedCount);
    EXPECT_STREQ("Ann", level->wizards[0].name);
    EXPECT_STREQ("Bursar 2", level->wizards[1].name);
    EXPECT_STREQ("Bob", level->wizards[2].name);
    EXPECT_STREQ("Chair 4", level->wizards[3].name);
    EXPECT_EQ(255, level->wizards[0].color.red);
    EXPECT_EQ(17, level->wizards[0].color.blue);
    EXPECT_EQ(0, level->wizards[0].isBot);
    EXPECT_EQ(1, level->wizards[1].isBot);
    EXPECT_EQ(1, level->bots[1].kind);
    EXPECT_EQ(4, level->bots[3].kind);
    // Wizard 2 wears wizard 0's robe, wizard 3 wizard 1's.
    EXPECT_EQ(255, level->wizards[2].color.red);
    EXPECT_EQ(0, level->wizards[2].color.green);
    EXPECT_EQ(level->wizards[1].color.green, level->wizards[3].color.green);
    EXPECT_EQ(level->wizards[1].color.blue, level->wizards[3].color.blue);
    EXPECT_EQ("tiny.bmp|0|1", gatheredText(ann.link));
    EXPECT_EQ("tiny.bmp|2|1", gatheredText(bob.link));

    key[KEY_ENTER] = 1;
    runLobby(*level, road);
    EXPECT_EQ(0, sleeps);  // ENTER held before the first pass
    EXPECT_EQ(net::INVALID_SOCKET, listenSocket);
    EXPECT_FALSE(level->finished);
}

TEST_F(HostTest, BotsAreNamedByNumberAndTheLobbyStopsAtThirtyTwo) {
    open(captureTheFlag);
    key[KEY_6] = 1;
    for (int k = 0; k < 9; k++) lobbyPass(*level, road);
    EXPECT_STREQ("Archchancellor 9", level->wizards[8].name);
    key[KEY_6] = 0;
    key[KEY_5] = 1;
    lobbyPass(*level, road);
    EXPECT_STREQ("Dean 10", level->wizards[9].name);
    for (int k = 0; k < 21; k++) lobbyPass(*level, road);
    ASSERT_EQ(31, playerCount);
    key[KEY_5] = 0;
    key[KEY_1] = 1;
    key[KEY_2] = 1;
    lobbyPass(*level, road);
    EXPECT_EQ(32, playerCount);
    EXPECT_STREQ("Bursar 32", level->wizards[31].name);
    EXPECT_EQ(1, level->bots[31].kind);
    FakePlayer late;  // waits in the backlog: nobody is accepted
    lobbyPass(*level, road);
    EXPECT_EQ(32, level->numWizards);

    // Only bots: the host-only game is over before it starts.
    key[KEY_ENTER] = 1;
    runLobby(*level, road);
    EXPECT_TRUE(level->finished);
}

TEST_F(HostTest, LobbyDropsAPlayerWhoLeavesButKeepsOneWhoseLinkJustCloses) {
    open(chickenFight);
    FakePlayer stays;
    lobbyPass(*level, road);
    FakePlayer leaves;
    lobbyPass(*level, road);
    ASSERT_EQ(2, connectedCount);
    leaves.link.sendQuit();
    stays.link.close();
    usleep(20000);
    lobbyPass(*level, road);
    EXPECT_EQ(0, level->wizards[0].quit);
    EXPECT_EQ(1, level->wizards[1].quit);
    EXPECT_EQ(1, connectedCount);
    EXPECT_FALSE(remotes[1].isOpen());
    EXPECT_EQ(2, level->numWizards);
}

TEST_F(HostTest, AConnectionThatNeverJoinsIsClosedAfterTheWait) {
    open(chickenFight);
    joinWaitMs = 300;
    FakePlayer silent(false);
    lobbyPass(*level, road);
    EXPECT_EQ(0, playerCount);
    EXPECT_FALSE(remotes[0].isOpen());
    FakePlayer cut(false);  // half a join, then nothing
    cut.send("Ca");
    lobbyPass(*level, road);
    EXPECT_EQ(0, playerCount);
    joinWaitMs = 5000;
    // A join split over two sends is gathered whole.
    FakePlayer whole(false);
    whole.send("Cat\n1\n2\n");
    whole.send("3\n");
    lobbyPass(*level, road);
    EXPECT_EQ(1, playerCount);
    EXPECT_STREQ("Cat", level->wizards[0].name);
    EXPECT_EQ(3, level->wizards[0].color.blue);
}

TEST_F(HostTest, TicksTakeTheLastInputAndStopSendingToAPlayerWhoQuit) {
    open(chickenFight);
    FakePlayer ann;
    lobbyPass(*level, road);
    FakePlayer bob(true, "Bob");
    key[KEY_2] = 1;
    lobbyPass(*level, road);
    key[KEY_2] = 0;
    ASSERT_EQ(3, level->numWizards);  // Ann, Bob, Wrangler 3
    level->tick = -1;

    ann.send("0\n1\n0\n0\n0\n0\n0\n2\n0\n0\n0\n1\n0\n-1\n1\n0\n0\n");
    ann.send("7\n");  // the third message's fire: not 0 or 1
    bob.link.sendQuit();
    usleep(50000);
    hostTick(*level, road);
    EXPECT_EQ(0, level->tick);
    EXPECT_EQ(-1, level->wizards[0].dx);
    EXPECT_EQ(1, level->wizards[0].dy);
    EXPECT_EQ(1, level->wizards[0].fire);  // kept from the second message
    EXPECT_EQ(1, level->wizards[1].quit);
    EXPECT_FALSE(remotes[1].isOpen());
    EXPECT_TRUE(remotes[0].isOpen());

    hostTick(*level, road);  // nothing waiting: all zero
    EXPECT_EQ(1, level->tick);
    EXPECT_EQ(0, level->wizards[0].dx);
    EXPECT_EQ(0, level->wizards[0].fire);

    // Ann got two frames; the first message left in her gathered bytes was the welcome.
    usleep(20000);
    ann.link.receiveAll();
    WelcomeData welcome;
    ASSERT_TRUE(ann.link.nextWelcome(welcome));
    auto view = std::make_unique<ClientLevel>();
    bool newFrame = false;
    int frames = 0;
    for (char t; (t = ann.link.nextGameMessage(*view, newFrame)) != '\0';) frames += t == 'q';
    EXPECT_EQ(2, frames);
    EXPECT_EQ(level->drawQueueSize, view->drawQueueSize);
    for (int tick = 2; tick < 64; tick++) hostTick(*level, road);
    EXPECT_EQ(63, level->tick);
    hostTick(*level, road);
    EXPECT_EQ(0, level->tick);

    // Bob quit in the first tick: he got his welcome, then no frame, and the close.
    usleep(20000);
    bob.link.receiveAll();
    ASSERT_TRUE(bob.link.nextWelcome(welcome));
    EXPECT_EQ(0, bob.link.gathered());
    EXPECT_TRUE(bob.link.peerClosed());
}

TEST_F(HostTest, WholeGameEndsOnEscWithTheFinalScoresToThePlayersStillIn) {
    open(teamChickenFight);
    FakePlayer ann;
    lobbyPass(*level, road);
    key[KEY_3] = 1;
    lobbyPass(*level, road);
    key[KEY_3] = 0;
    key[KEY_ENTER] = 1;
    runLobby(*level, road);
    key[KEY_ENTER] = 0;
    atSleep = {nullptr, nullptr, [] { key[KEY_ESC] = 1; }};
    playHostedGame(*level, road);
    EXPECT_EQ(nullptr, level->heightMap);  // the world is released
    EXPECT_FALSE(remotes[0].isOpen());

    usleep(20000);
    ann.link.receiveAll();
    WelcomeData welcome;
    ASSERT_TRUE(ann.link.nextWelcome(welcome));
    Roster roster;
    ASSERT_TRUE(ann.link.nextStart(roster));
    ASSERT_EQ(2, roster.numWizards);
    EXPECT_STREQ("Ann", roster.wizards[0].name);
    EXPECT_STREQ("Lecturer 2", roster.wizards[1].name);
    auto view = std::make_unique<ClientLevel>();
    view->numWizards = 2;
    view->gameType = teamChickenFight;
    bool newFrame = false;
    std::string types;
    for (char t; (t = ann.link.nextGameMessage(*view, newFrame)) != '\0';) types += t;
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(std::string(types.size() - 1, 'q') + "x", types);
    EXPECT_EQ(1, view->teamBoard[1].who);
    EXPECT_EQ(0, ann.link.gathered());
}

TEST_F(HostTest, AHostOnlyGameWithNobodyConnectedRunsNoTick) {
    open(chickenFight);
    key[KEY_1] = 1;
    lobbyPass(*level, road);
    key[KEY_1] = 0;
    key[KEY_ENTER] = 1;
    runLobby(*level, road);
    ASSERT_TRUE(level->finished);
    playHostedGame(*level, road);
    EXPECT_EQ(nullptr, level->heightMap);
}

TEST_F(HostTest, PortInUseFailsTheSetup) {
    open(chickenFight);
    net::SOCKET first = listenSocket;
    EXPECT_FALSE(openListenSocket(testPort()));
    closeListenSocket();
    listenSocket = first;
}

// Host and play: the host's own wizard 0 with its view set up from the
// generated data; the view follows wizard 0 and the flags every tick.
TEST_F(HostTest, HostAndPlayFollowsWizardZeroAndFillsItsOwnScores) {
    open(captureTheFlag);
    auto view = std::make_unique<ClientLevel>();
    ASSERT_EQ(ViewSetupResult::ok, view->initialize("tiny.bmp", "sky.bmp", "grass.bmp"));
    view->createMyWizard(keyboard);
    view->me.index = 0;
    view->gameType = captureTheFlag;
    road.firstRemote = 1;
    road.countConnected = false;
    road.local = view.get();
    level->createWizard(Color{17, 34, 51}, "Host");
    playerCount = 1;

    FakePlayer ann(true, "Ann", Color{255, 0, 0});
    key[KEY_2] = 1;
    lobbyPass(*level, road);  // Ann is wizard 1, Wrangler 3 wizard 2
    key[KEY_2] = 0;
    ASSERT_EQ(3, level->numWizards);
    EXPECT_EQ("tiny.bmp|1|2", gatheredText(ann.link));
    EXPECT_EQ(17, level->wizards[2].color.red);  // the host's robe
    EXPECT_EQ(51, level->wizards[2].color.blue);

    // Each tick the view holds the world's queues and wizard 0's place.
    level->tick = -1;
    view->numWizards = level->numWizards;
    for (int tick = 0; tick < 5; tick++) {
        hostTick(*level, road);
        ASSERT_EQ(level->drawQueueSize, view->drawQueueSize);
        ASSERT_EQ(level->eventQueueSize, view->eventQueueSize);
        bool sawFlag[2] = {false, false};
        for (int k = 0; k < level->drawQueueSize; k++) {
            const QueueEntry& e = level->drawQueue[k];
            EXPECT_EQ(e.tag, view->drawQueue[k].tag);
            if (e.tag == 'w' && e.index == 0) {
                EXPECT_EQ(e.x, view->me.x);
                EXPECT_EQ(e.y, view->me.y);
            }
            if (e.tag == 'f') {
                sawFlag[e.index] = true;
                EXPECT_EQ(e.x, view->flags[e.index].x);
                EXPECT_EQ(e.z, view->flags[e.index].z);
            }
        }
        EXPECT_TRUE(sawFlag[0] && sawFlag[1]);
    }

    // ESC ends it for everybody; C leaves the host's end table at once.
    key[KEY_ESC] = 1;
    key[KEY_C] = 1;
    level->wizards[2].score = 4;
    level->teams[0].kills = 6;
    hostTick(*level, road);
    ASSERT_TRUE(level->finished);

    // The frames of those ticks, sent before any roster, are no part of a game.
    usleep(50000);
    while (ann.link.receiveAll() > 0) {
    }
    ann.link.discardGathered();
    playHostedGame(*level, road);
    EXPECT_EQ(nullptr, level->heightMap);
    // The end table ranks the rows; wizard 2's row is among them.
    bool found = false;
    for (int i = 0; i < 3; i++)
        if (view->scoreBoard[i].who == 2) found = view->scoreBoard[i].score == 4;
    EXPECT_TRUE(found);
    EXPECT_EQ(6, view->teamBoard[0].kills + view->teamBoard[1].kills);
    EXPECT_EQ(nullptr, view->terrain[0]);  // the view is released

    usleep(50000);
    ann.link.receiveAll();
    Roster roster;
    ASSERT_TRUE(ann.link.nextStart(roster));
    ASSERT_EQ(3, roster.numWizards);
    EXPECT_STREQ("Host", roster.wizards[0].name);
    auto remoteView = std::make_unique<ClientLevel>();
    remoteView->numWizards = 3;
    remoteView->gameType = captureTheFlag;
    remoteView->me.index = 1;
    bool newFrame = false;
    std::string types;
    for (char t; (t = ann.link.nextGameMessage(*remoteView, newFrame)) != '\0';) types += t;
    EXPECT_EQ(std::string(types.size() - 1, 'q') + "x", types);
    EXPECT_EQ(4, remoteView->scoreBoard[2].score);
}

TEST_F(HostTest, PlayersConnectingTogetherAreAcceptedOnePerPassInBacklogOrder) {
    open(chickenFight);
    FakePlayer first(true, "First");
    FakePlayer second(true, "Second");
    lobbyPass(*level, road);
    EXPECT_EQ(1, playerCount);
    lobbyPass(*level, road);
    ASSERT_EQ(2, playerCount);
    EXPECT_STREQ("First", level->wizards[0].name);
    EXPECT_STREQ("Second", level->wizards[1].name);
    EXPECT_EQ("tiny.bmp|1|0", gatheredText(second.link));

    // F10 ends the game as ESC does.
    level->tick = -1;
    key[KEY_F10] = 1;
    hostTick(*level, road);
    EXPECT_TRUE(level->finished);
}

TEST_F(HostTest, HostileJoinsGetBoundedNamesAndColours) {
    open(chickenFight);
    FakePlayer longName(false);
    longName.send(std::string(10000, 'N') + "\n1\n2\n3\n");
    lobbyPass(*level, road);
    ASSERT_EQ(1, playerCount);
    EXPECT_EQ(std::string(20, 'N'), level->wizards[0].name);

    FakePlayer wild(false);
    wild.send("%s%n\n99999\n-5\n300\n");
    lobbyPass(*level, road);
    ASSERT_EQ(2, playerCount);
    EXPECT_STREQ("%s%n", level->wizards[1].name);
    EXPECT_EQ(255, level->wizards[1].color.red);
    EXPECT_EQ(0, level->wizards[1].color.green);
    EXPECT_EQ(255, level->wizards[1].color.blue);

    FakePlayer garbage(false);
    garbage.send(std::string("\xff\xfe\x00\x01 junk", 10));
    garbage.link.close();
    lobbyPass(*level, road);  // closes before a whole join: nobody joins
    EXPECT_EQ(2, playerCount);
}

TEST_F(HostTest, HostileNamesJoinAsPrintableTextAndGoOutSo) {
    open(chickenFight);
    std::vector<std::unique_ptr<FakePlayer>> players;
    for (const HostileName& n : hostileNames()) {
        players.push_back(std::make_unique<FakePlayer>(true, n.bytes.c_str()));
        lobbyPass(*level, road);  // shows "Found Player %i: %s"
    }
    key[KEY_ENTER] = 1;
    runLobby(*level, road);
    ASSERT_EQ(static_cast<int>(hostileNames().size()), playerCount);
    for (int i = 0; i < playerCount; i++) EXPECT_EQ(hostileNames()[i].shown, level->wizards[i].name) << hostileNames()[i].what;
    MessageText roster;
    composeStart(roster, *level);
    for (char c : roster.str()) EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << static_cast<int>(c);
}

TEST_F(HostTest, SilentConnectionsWaitOnTheirOwnWhileTheLobbyServes) {
    open(chickenFight);
    joinWaitMs = 300;
    key[KEY_1] = 1;  // a bot every pass
    std::vector<std::unique_ptr<FakePlayer>> silent;
    for (int k = 0; k < 3; k++) {
        silent.push_back(std::make_unique<FakePlayer>(false));
        lobbyPass(*level, road);
    }
    EXPECT_EQ(3, playerCount);  // three bots, nobody stalled on the silent ones
    FakePlayer real(true, "Real");
    lobbyPass(*level, road);
    key[KEY_1] = 0;
    ASSERT_EQ(5, playerCount);
    EXPECT_STREQ("Real", level->wizards[3].name);
    EXPECT_STREQ("Bursar 5", level->wizards[4].name);
    EXPECT_EQ("tiny.bmp|3|0", gatheredText(real.link));
    for (auto& p : silent) EXPECT_FALSE(p->link.peerClosed());

    // Past their wait the silent ones are closed, having taken no index.
    usleep(350 * 1000);
    lobbyPass(*level, road);
    for (auto& p : silent) {
        p->link.receiveAll();
        EXPECT_TRUE(p->link.peerClosed());
    }
    EXPECT_EQ(5, playerCount);
    EXPECT_EQ(1, connectedCount);
}

TEST_F(HostTest, AFloodingPlayerIsReadWithinTheBoundAndItsLastWholeInputCounts) {
    open(chickenFight);
    FakePlayer ann;
    lobbyPass(*level, road);
    ASSERT_EQ(1, playerCount);
    level->tick = -1;
    // Far more than a tick may take, all of it well-formed input.
    std::string flood;
    while (flood.size() < 64 * 1024) flood += "0\n1\n0\n0\n0\n1\n";
    size_t sent = 0;
    for (int k = 0; k < 16; k++) {
        ssize_t n = ::send(ann.link.socket(), flood.data(), flood.size(), MSG_DONTWAIT);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ASSERT_GT(sent, 4u * inputBytesPerTick);
    usleep(50000);
    int waiting = 0;
    ASSERT_EQ(0, ioctl(remotes[0].socket(), FIONREAD, &waiting));
    ASSERT_GT(waiting, inputBytesPerTick);
    hostTick(*level, road);
    int left = 0;
    ASSERT_EQ(0, ioctl(remotes[0].socket(), FIONREAD, &left));
    EXPECT_GT(waiting - left, 0);
    EXPECT_LE(waiting - left, inputBytesPerTick);
    EXPECT_EQ(1, level->wizards[0].dx);
    EXPECT_EQ(1, level->wizards[0].fire);
    EXPECT_EQ(0, level->wizards[0].quit);
    EXPECT_TRUE(remotes[0].isOpen());
}

// The ticks run unpaced until the slow player's queue has been full for a
// while; then ESC, and the end's pauses are real.
int fullTicks = 0;
void sleepUntilTheQueueFills(int ms) {
    if (key[KEY_ESC]) {
        usleep(static_cast<useconds_t>(ms) * 1000);
        return;
    }
    if (remotes[0].pendingBytes() + 2048 >= Connection::pendingCapacity) fullTicks++;
    if (fullTicks > 20) key[KEY_ESC] = 1;
}

TEST_F(HostTest, ASlowPlayerGetsTheFinalScoresAfterTheFramesItWasSent) {
    open(chickenFight);
    // Small socket buffers: the host's queue for this player fills quickly.
    int small = 4096;
    FakePlayer slow(true, "Slow", Color{1, 2, 3}, small);
    lobbyPass(*level, road);
    key[KEY_ENTER] = 1;
    runLobby(*level, road);
    key[KEY_ENTER] = 0;
    ::setsockopt(remotes[0].socket(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    fullTicks = 0;
    paceClock.sleepMs = sleepUntilTheQueueFills;
    // The player reads only once the game is over and the scores are queued.
    std::string got;
    bool closed = false;
    std::thread reader([&] {
        for (int k = 0; k < 6000 && !key[KEY_ESC]; k++) usleep(10000);
        usleep(700 * 1000);
        char buffer[65536];
        for (int idle = 0; idle < 300 && !closed;) {
            ssize_t n = ::recv(slow.link.socket(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
            if (n == 0) closed = true;
            if (n < 0) {
                usleep(10000);
                idle++;
            }
        }
    });
    playHostedGame(*level, road);
    reader.join();
    EXPECT_GT(fullTicks, 20);
    EXPECT_TRUE(closed);
    // The frames still queued at the end were dropped for the scores.
    EXPECT_LT(got.size(), static_cast<size_t>(Connection::pendingCapacity / 4));
    // Whole messages only, the final scores last.
    const char* data = got.data();
    int size = static_cast<int>(got.size());
    int length = messageLength(MessageKind::welcome, data, size);
    data += length;
    size -= length;
    Roster roster;
    length = messageLength(MessageKind::start, data, size);
    readStart(data, length, roster);
    EXPECT_EQ(1, roster.numWizards);
    data += length;
    size -= length;
    auto view = std::make_unique<ClientLevel>();
    view->numWizards = 1;
    std::string types;
    while (size > 0 && (length = messageLength(MessageKind::game, data, size, GameShape{1, 0})) > 0) {
        bool newFrame = false;
        types += readGameMessage(data, length, *view, newFrame);
        data += length;
        size -= length;
    }
    EXPECT_EQ(0, size);
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(std::string(types.size() - 1, 'q') + "x", types);
}

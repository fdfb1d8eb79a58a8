// The host's lobby and game loop against fake players on loopback, with the
// pass sleeps and the held keys driven by the test.
#include <gtest/gtest.h>

#include <allegro.h>
#include <arpa/inet.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "front/Closing.h"
#include "front/HostLoop.h"
#include "front/Lobby.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "platform/Counter.h"
#include "sim/ServerLevel.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/front/HostileNames.h"
#include "tests/front/PrivateLinks.h"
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
                        int receiveBuffer = 0, const char* address = "127.0.0.1") {
        net::SOCKET s = net::socket(AF_INET, SOCK_STREAM, 0);
        // Before the connect, so the window the host is offered fits it.
        if (receiveBuffer > 0) ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = net::htons(static_cast<uint16_t>(testPort()));
        a.sin_addr.s_addr = net::inet_addr(address);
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
        closeClosingNow();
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

TEST_F(HostTest, AnUnreadableInputCostsItsSenderThatMessageOnly) {
    open(chickenFight);
    FakePlayer ann;
    lobbyPass(*level, road);
    FakePlayer bob(true, "Bob");
    lobbyPass(*level, road);
    ASSERT_EQ(2, playerCount);
    const std::string good = "0\n1\n0\n0\n0\n0\n";
    const std::string marker = "0\n-3\n7\n2\n-1\n1\n";  // read in step, it gives exactly these
    const std::string twentyDigits = "0\n12345678901234567890\n0\n0\n0\n0\n";
    const std::string oddOnes[] = {twentyDigits,
                                   "0\nleft\n0\n0\n0\n0\n",
                                   "-\n0\n0\n0\n0\n0\n",
                                   "0\n0\n1.5\n0\n0\n0\n",
                                   "0\n0\n0\n0\n0\n" + std::string(30, '9') + "\n",
                                   "0\n" + std::string(10000, '4') + "\n0\n0\n0\n0\n",
                                   "0\n0\n0\n0\n0\n1 1\n",
                                   "\n0\n0\n0\n0\n0\n",
                                   "0\n0\n\n\n0\n0\n"};
    const size_t odd = sizeof oddOnes / sizeof oddOnes[0];
    std::string flood;
    for (size_t k = 0; k < 3 * odd; k++) flood += oddOnes[k % odd];
    struct Case {
        const char* what;
        std::vector<std::string> sends;  // one before each tick
    };
    const Case cases[] = {
        {"alone", {twentyDigits, marker}},
        {"with the next one's first bytes", {twentyDigits + marker.substr(0, 4), marker.substr(4)}},
        {"between two good ones", {good + twentyDigits + marker}},
        {"its first line blank", {"\n0\n0\n0\n0\n0\n", marker}},
        {"a flood of odd ones", {flood + marker}},
    };
    // Ann's input for one tick; Bob turns every tick, whatever Ann sends.
    auto tick = [&] {
        bob.send("0\n0\n0\n1\n0\n0\n");
        usleep(2000);
        InputTuple a;
        InputTuple b;
        takeRemoteInput(*level, 0, a);
        takeRemoteInput(*level, 1, b);
        EXPECT_EQ(1, b.turn);
        return a;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool inStep = false;
        for (size_t k = 0; k < 200 && !inStep; k++) {
            if (k < c.sends.size()) ann.send(c.sends[k]);
            const InputTuple a = tick();
            ASSERT_EQ(0, level->wizards[0].quit);
            ASSERT_TRUE(remotes[0].isOpen());
            inStep = a.dx == -3 && a.dy == 7 && a.turn == 2 && a.tilt == -1 && a.fire;
        }
        EXPECT_TRUE(inStep);
    }

    // A line that never ends leaves no message start to find: that player
    // alone is closed, with a status line, and its wizard stays.
    const int linesBefore = statusLine;
    ann.send("0\n" + std::string(longestPeerMessage + 100, '7'));
    for (int k = 0; k < 100 && remotes[0].isOpen(); k++) tick();
    EXPECT_FALSE(remotes[0].isOpen());
    EXPECT_EQ(linesBefore + 1, statusLine);
    EXPECT_EQ(0, level->wizards[0].quit);
    EXPECT_TRUE(remotes[1].isOpen());
}

// Slow players. The host notes when each frame text first went out; the
// player looks up each frame it reads, so the age of the newest frame it
// holds is known at every read.
namespace slow {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::mutex lock;
std::map<std::string, double> sentAt;  // frame text: seconds into the game
size_t bytesSent = 0;
Clock::time_point gameStart;
double escAt = 0;
double playSeconds = 0;
ServerLevel* world = nullptr;

// At the end of each tick, once its frame has gone out.
void noteFrameAndSleep(int ms) {
    if (!key[KEY_ESC]) {
        MessageText frame;
        composeFrame(frame, *world);
        const double now = secondsSince(gameStart);
        std::lock_guard<std::mutex> hold(lock);
        if (sentAt.emplace(frame.str(), now).second) bytesSent += frame.str().size();
        if (now >= playSeconds) {
            escAt = now;
            key[KEY_ESC] = 1;
        }
    }
    usleep(static_cast<useconds_t>(ms) * 1000);
}

// How the player reads, and what the host's user does after the game.
struct Player {
    const char* address = "127.0.0.1";
    int receiveBuffer = 0;    // 0: the system's own
    int readBytes = 0;        // at most this much every 50 ms; 0: all that waits
    double pauseFrom = -1;    // no reads from then (seconds into the game) ...
    double pauseTo = -1;      // ... to then
    bool failureScreen = false;  // "Server Setup Failed!" after the game, until C
};

struct Sample {
    double at;
    double age;  // of the newest frame read by then
};

struct Run {
    std::vector<Sample> samples;
    std::string types;
    double finalAt = -1;
    double cAt = -1;  // when the reader pressed C
    bool closedAfter = false;
    // The newest frame's age at `t`, -1 before the first.
    double ageAt(double t) const {
        double age = -1;
        for (const Sample& s : samples)
            if (s.at <= t) age = s.age;
        return age;
    }
    // Frames read from `from` to `to`, a second.
    double framesPerSecond(double from, double to) const {
        int n = 0;
        for (const Sample& s : samples) n += s.at >= from && s.at < to;
        return n / (to - from);
    }
};

double framesSentPerSecond(double from, double to) {
    std::lock_guard<std::mutex> hold(lock);
    int n = 0;
    for (const auto& sent : sentAt) n += sent.second >= from && sent.second < to;
    return n / (to - from);
}

}  // namespace slow

class SlowPlayerTest : public HostTest {
protected:
    // A game on `map` with `bots` bots and the one player, ESC after
    // `seconds`; the player reads as told until the close or 40 s after ESC.
    slow::Run play(const slow::Player& how, const char* map, int bots, double seconds) {
        slow::Run run;
        EXPECT_EQ(WorldSetupResult::ok, level->initialize(map, 999, chickenFight, true));
        EXPECT_TRUE(openListenSocket(testPort()));
        road.mapName = map;
        FakePlayer player(true, "Slow", Color{1, 2, 3}, how.receiveBuffer, how.address);
        for (int k = 0; k < 300 && playerCount == 0; k++) {
            lobbyPass(*level, road);
            usleep(10000);
        }
        key[KEY_1] = 1;
        for (int k = 0; k < bots; k++) lobbyPass(*level, road);
        key[KEY_1] = 0;
        EXPECT_EQ(bots + 1, level->numWizards);
        if (level->numWizards != bots + 1) return run;
        const int wizards = level->numWizards;
        key[KEY_ENTER] = 1;
        runLobby(*level, road);
        key[KEY_ENTER] = 0;

        slow::world = level.get();
        slow::sentAt.clear();
        slow::bytesSent = 0;
        slow::playSeconds = seconds;
        slow::escAt = 1e9;
        slow::gameStart = slow::Clock::now();
        paceClock.sleepMs = slow::noteFrameAndSleep;
        std::thread reader([&] {
            const int s = player.link.socket();
            std::string got;
            size_t at = 0;
            int stage = 0;  // welcome, roster, game messages
            auto view = std::make_unique<ClientLevel>();
            view->numWizards = wizards;
            std::vector<char> piece(how.readBytes > 0 ? static_cast<size_t>(how.readBytes) : 65536);
            while (slow::secondsSince(slow::gameStart) < seconds + 40 && !run.closedAfter) {
                usleep(50000);
                const double now = slow::secondsSince(slow::gameStart);
                if (run.finalAt < 0) ::send(s, "0\n0\n1\n0\n0\n0\n", 12, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (now >= how.pauseFrom && now < how.pauseTo) continue;
                for (bool more = true; more;) {
                    const ssize_t n = ::recv(s, piece.data(), piece.size(), MSG_DONTWAIT);
                    if (n == 0) run.closedAfter = run.finalAt >= 0 && at == got.size();
                    if (n <= 0) break;
                    got.append(piece.data(), static_cast<size_t>(n));
                    more = how.readBytes == 0;
                }
                for (;;) {
                    const MessageKind kind = stage == 0 ? MessageKind::welcome
                                             : stage == 1 ? MessageKind::start : MessageKind::game;
                    const int length = messageLength(kind, got.data() + at, static_cast<int>(got.size() - at),
                                                     GameShape{wizards, chickenFight});
                    if (length <= 0) break;
                    if (stage == 2) {
                        bool newFrame = false;
                        const char type = readGameMessage(got.data() + at, length, *view, newFrame);
                        run.types += type;
                        if (type == 'x') run.finalAt = now;
                        std::lock_guard<std::mutex> hold(slow::lock);
                        auto sent = slow::sentAt.find(got.substr(at, static_cast<size_t>(length)));
                        if (type == 'q' && sent != slow::sentAt.end())
                            run.samples.push_back(slow::Sample{now, now - sent->second});
                    }
                    stage = std::min(stage + 1, 2);
                    at += static_cast<size_t>(length);
                }
            }
            player.link.close();  // as a player does once it has its scores
            run.cAt = slow::secondsSince(slow::gameStart);
            key[KEY_C] = 1;
        });
        playHostedGame(*level, road);
        if (how.failureScreen) reportFailure("Server Setup Failed!");
        finishClosing();  // as the program does when its user quits
        reader.join();
        EXPECT_EQ(0, closingCount());
        return run;
    }
    // Whole frames, then the scores, then the close, within the hold.
    static void expectTheEnd(const slow::Run& run) {
        ASSERT_FALSE(run.types.empty());
        EXPECT_EQ(std::string::npos, run.types.find_first_not_of("qx"));
        EXPECT_EQ(run.types.size() - 1, run.types.find('x'));
        EXPECT_GE(run.finalAt, 0);
        EXPECT_LT(run.finalAt - slow::escAt, closingWaitMs / 1000.0);
        EXPECT_TRUE(run.closedAfter);
    }
};

// It reads 250 bytes every 50 ms (5 KB/s, less than the frame stream) into
// a small receive buffer.
TEST_F(SlowPlayerTest, ASlowReaderSeesThePresentGameAndGetsTheFinalScores) {
    slow::Player how;
    how.receiveBuffer = 4096;
    how.readBytes = 250;
    const slow::Run run = play(how, "flat.bmp", 8, 20);

    // The premise: the game streams faster than this player reads.
    EXPECT_GT(slow::bytesSent / slow::escAt, 1.5 * 5000.0);
    const double early = run.ageAt(9);
    const double late = run.ageAt(19);
    ASSERT_GE(early, 0);
    EXPECT_NEAR(early, late, 2.0) << "newest frame " << early << " s old at 9 s, " << late << " s at 19 s";
    expectTheEnd(run);
    EXPECT_LT(run.finalAt - slow::escAt, 12.0);
}

// The host's user is shown a failure after the game while the player, who
// stopped reading before the end, reads again 8 s after it: the final
// scores reach it while the failure waits for C.
TEST_F(SlowPlayerTest, TheFinalScoresReachAPlayerWhileAFailureWaitsForC) {
    slow::Player how;
    how.receiveBuffer = 4096;
    how.readBytes = 250;
    how.pauseFrom = 7;
    how.pauseTo = 10 + 8;
    how.failureScreen = true;
    const slow::Run run = play(how, "flat.bmp", 8, 10);
    expectTheEnd(run);
    EXPECT_GE(run.finalAt, how.pauseTo);
}

// A 2 KB/s link from the host to the player, whose queue builds up on the
// way (traffic control on a private loopback); the player reads all that
// arrives, as the game's own player does.
TEST_F(SlowPlayerTest, ALinkWhoseQueueBuildsUpKeepsTheLagSteady) {
    PrivateNetwork network;
    constexpr int linkBytesPerSecond = 2000;
    if (!network.slowFromPort(testPort(), linkBytesPerSecond))
        GTEST_SKIP() << "cannot shape a link here: " << network.why();
    const slow::Run run = play(slow::Player(), "flat.bmp", 8, 20);

    EXPECT_GT(slow::bytesSent / slow::escAt, 3.0 * linkBytesPerSecond);
    const double early = run.ageAt(10);
    const double late = run.ageAt(20);
    ASSERT_GE(early, 0);
    EXPECT_LE(late, 13.0);
    EXPECT_LT(late - early, 3.0) << "newest frame " << early << " s old at 10 s, " << late << " s at 20 s";
    expectTheEnd(run);
}

// A fast link with a 600 ms round trip (a TUN device served by the test)
// and a game of 31 wizards, whose frames keep more in flight than a fixed
// bound would allow: every frame still goes out.
TEST_F(SlowPlayerTest, ALongRoundTripOnAFastLinkGetsEveryFrame) {
    PrivateNetwork network;
    constexpr int oneWayMs = 300;
    DelayLine delay(network, oneWayMs);
    if (!delay.ok()) GTEST_SKIP() << "cannot make a long round trip here: " << delay.why();
    slow::Player how;
    how.address = DelayLine::farAddress();
    const slow::Run run = play(how, "arena.bmp", 30, 12);

    // The premise: over a round trip the stream keeps well more in flight than the margin.
    EXPECT_GT(slow::bytesSent / slow::escAt * 2 * oneWayMs / 1000.0, 2.0 * Connection::kernelQueueMargin);
    const double from = 4;
    const double to = slow::escAt;
    const double sent = slow::framesSentPerSecond(from - oneWayMs / 1000.0, to - oneWayMs / 1000.0);
    const double read = run.framesPerSecond(from, to);
    EXPECT_GT(read, 0.8 * sent) << read << " frames a second read of " << sent << " sent";
    expectTheEnd(run);
}

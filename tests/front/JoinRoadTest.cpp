// The join road against a fake host on loopback: a small TCP server in a
// thread of the test that speaks the protocol, well or badly.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "front/JoinRoad.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/front/HostileNames.h"
#include "tests/front/ScreenStage.h"
#include "view/Frame.h"

namespace {

const std::string welcome = "arena.bmp\n1\n0\n";
const std::string roster = "2\nHost\n255\n0\n0\nAnn\n0\n0\n255\n";
// A frame with this player's wizard (index 1) at (300, 200) aiming 12, and a sound.
const std::string frame =
    "q\n1\n1\nw\n1\n300\n200\n8\n5\n1\n0\n0\n0\n0\n32\n0\n12\n-2\n0\ns\n4\n300\n200\n";
const std::string finalScores = "x\n3\n2\n1\n0\n1\n0\n2\n1\n";
const std::string quitMessage = "1\n0\n0\n0\n0\n0\n";

void sendText(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Reads what arrives within `ms`, up to the peer's close (then `closed`).
std::string readFor(int fd, int ms, bool* closed = nullptr) {
    std::string got;
    char buffer[4096];
    for (int waited = 0; waited < ms; waited += 10) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) == 1) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (closed != nullptr) *closed = true;
                return got;
            }
            got.append(buffer, static_cast<size_t>(n));
        }
    }
    return got;
}

// Reads until `text` holds at least `n` bytes, or `ms` pass.
bool readAtLeast(int fd, std::string& text, size_t n, int ms) {
    for (int waited = 0; text.size() < n && waited < ms; waited += 20) text += readFor(fd, 20);
    return text.size() >= n;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A loopback port that nobody listens on.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    return ntohs(a.sin_port);
}

// The first lines of what the player sent: its join message.
constexpr size_t joinLines = 4;

// A host on a free loopback port that accepts one player and runs `script`
// on the connection; everything after the script is read into `rest`.
class FakeHost {
public:
    explicit FakeHost(std::function<void(int)> script) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener, 4);
        socklen_t length = sizeof a;
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
        serverPort = ntohs(a.sin_port);
        thread = std::thread([this, script] {
            pollfd p{listener, POLLIN, 0};
            if (poll(&p, 1, 10000) != 1) return;
            int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            script(fd);
            bool closed = false;
            rest = readFor(fd, 3000, &closed);
            playerClosed = closed;
            ::close(fd);
        });
    }
    ~FakeHost() {
        if (thread.joinable()) thread.join();
        ::close(listener);
    }
    void finish() {
        if (thread.joinable()) thread.join();
    }
    int listener;
    std::thread thread;
    std::string rest;
    bool playerClosed = false;
};

// The player's side: the data folder, the frame and screen in memory, short
// pauses, no music, C held for the end table and the failure reports.
class JoinRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char here[4096];
        saved = getcwd(here, sizeof here) != nullptr ? here : ".";
        ASSERT_EQ(chdir(dataDir().c_str()), 0);
        paceClock.sleepMs = [](int ms) { rest(static_cast<unsigned>(ms > 20 ? 20 : ms)); };
        frequency = 1000000000;  // the platform counter's nanoseconds
        savedMusic = startMusic;
        startMusic = [](MIDI*, int) {
            musicStarts++;
            return 0;
        };
        musicStarts = 0;
        savedPort = serverPort;
        std::strcpy(hostIp, "127.0.0.1");
        std::strcpy(wizardName, "Ann");
        wizardColor = Color{255, 0, 17};
        std::strcpy(backgroundName, "sky.bmp");
        std::strcpy(brickName, "grass.bmp");
        inputDevice = 2;
        mapName[0] = '\0';
        statusLine = 0;
        key[KEY_C] = 1;
        answerTimeoutMs = 1000;
    }
    void TearDown() override {
        stage::releaseKeys();
        startMusic = savedMusic;
        serverPort = savedPort;
        answerTimeoutMs = 10000;
        if (chdir(saved.c_str()) != 0) std::perror(saved.c_str());
    }
    // Everything the road set up is released again.
    void expectReleased() {
        EXPECT_EQ(serverSocket, net::INVALID_SOCKET);
        EXPECT_EQ(view.playView, nullptr);
        EXPECT_EQ(view.terrain[0], nullptr);
        for (const ClientWizard& w : view.wizards) EXPECT_EQ(w.sheet, nullptr);
    }
    bool statusShown(int k) { return stage::textIn(screen.frame, 10, 10 + 12 * k, 400, 8); }

    stage::Screen screen;
    std::string saved;
    int savedPort = 0;
    int (*savedMusic)(MIDI*, int) = nullptr;
    static std::atomic<int> musicStarts;
};
std::atomic<int> JoinRoadTest::musicStarts{0};

// Input messages as sent: six lines each, after the join message.
std::vector<std::vector<std::string>> inputsOf(const std::vector<std::string>& sent, size_t from) {
    std::vector<std::vector<std::string>> out;
    for (size_t k = from; k + 6 <= sent.size(); k += 6) out.emplace_back(sent.begin() + k, sent.begin() + k + 6);
    return out;
}

}  // namespace

TEST_F(JoinRoadTest, NoHostAtTheAddressReportsTheFailureInThreeRows) {
    for (const char* address : {"127.0.0.1", "1.2.3", "abc", "999.1.1.1"}) {
        serverPort = closedPort();
        std::strcpy(hostIp, address);
        clear_bitmap(screen.frame);
        statusLine = 0;
        joinHost();
        EXPECT_EQ(statusLine, 3) << address;
        EXPECT_TRUE(statusShown(0) && statusShown(1) && statusShown(2)) << address;
        expectReleased();
    }
}

TEST_F(JoinRoadTest, PlaysFromTheJoinToTheFinalScores) {
    std::vector<std::string> sentBeforeEnd;
    FakeHost host([&](int fd) {
        std::string got;
        ASSERT_TRUE(readAtLeast(fd, got, 13, 3000));
        EXPECT_EQ(got.substr(0, 13), "Ann\n255\n0\n17\n");
        sendText(fd, welcome);
        readFor(fd, 200);  // the waiting room sends nothing
        sendText(fd, roster);
        got += readFor(fd, 100);
        for (int k = 0; k < 5; k++) {
            rest(50);
            sendText(fd, frame);
        }
        // A frame and the final scores in one piece: both are read.
        sendText(fd, frame + finalScores);
        got += readFor(fd, 300);
        sentBeforeEnd = lines(got);
    });
    joinHost();
    host.finish();
    EXPECT_STREQ(mapName, "arena.bmp");
    EXPECT_EQ(view.me.index, 1);
    EXPECT_EQ(view.me.x, 300);
    EXPECT_EQ(view.me.y, 200);
    EXPECT_EQ(view.me.direction, 12);
    EXPECT_EQ(view.me.pitch, -2);
    EXPECT_EQ(view.numWizards, 2);
    EXPECT_STREQ(view.wizards[1].name, "Ann");
    EXPECT_EQ(view.scoreBoard[0].score, 3);
    EXPECT_EQ(view.scoreBoard[1].suicides, 1);
    EXPECT_EQ(musicStarts, 1);
    expectReleased();
    // Input messages, never a quit after the final scores.
    const auto inputs = inputsOf(sentBeforeEnd, joinLines);
    EXPECT_GE(inputs.size(), 2u);
    for (const auto& input : inputs) EXPECT_EQ(input[0], "0");
    EXPECT_EQ(host.rest.find(quitMessage), std::string::npos);
    EXPECT_TRUE(host.playerClosed);
}

TEST_F(JoinRoadTest, EscapeInTheWaitingRoomSendsTheQuitMessageAndStartsNothing) {
    std::string got;
    bool closed = false;
    FakeHost host([&](int fd) {
        readAtLeast(fd, got, 13, 3000);
        sendText(fd, welcome);
        got += readFor(fd, 2000, &closed);
    });
    key[KEY_ESC] = 1;
    joinHost();
    host.finish();
    EXPECT_EQ(got, "Ann\n255\n0\n17\n" + quitMessage);
    EXPECT_TRUE(closed);
    EXPECT_EQ(musicStarts, 0);
    expectReleased();
}

TEST_F(JoinRoadTest, EscapeDuringTheGameSendsTheQuitMessageWithoutTheTable) {
    std::string got;
    FakeHost host([&](int fd) {
        readAtLeast(fd, got, 13, 3000);
        sendText(fd, welcome + roster + frame);
        readAtLeast(fd, got, 13 + 3 * 12, 3000);  // a few passes of input
        key[KEY_ESC] = 1;
        got += readFor(fd, 2000);
    });
    joinHost();
    host.finish();
    const auto inputs = inputsOf(lines(got), joinLines);
    ASSERT_GE(inputs.size(), 2u);
    EXPECT_EQ(inputs.back(), (std::vector<std::string>{"1", "0", "0", "0", "0", "0"}));
    for (size_t k = 0; k + 1 < inputs.size(); k++) EXPECT_EQ(inputs[k][0], "0");
    expectReleased();
}

TEST_F(JoinRoadTest, AHostileHostNeverCrashesThePlayer) {
    const std::string many(50000, '7');
    struct Case {
        const char* what;
        std::string beforeStart;  // sent after the join message
        std::string inGame;       // sent after the roster, then ESC
        bool reachesTheGame;
    } cases[] = {
        {"a map name with a path", "../../etc/passwd\n1\n0\n", "", false},
        {"a map name of the parent folder", "..\n1\n0\n", "", false},
        {"a map name that is a folder path", "maps/arena.bmp\n1\n0\n", "", false},
        {"an empty map name", "\n1\n0\n", "", false},
        {"a map name with a control character", "ar\x01na.bmp\n1\n0\n", "", false},
        {"an index of 32", "arena.bmp\n32\n0\n", "", false},
        {"a negative index", "arena.bmp\n-1\n0\n", "", false},
        {"a game type of 3", "arena.bmp\n0\n3\n", "", false},
        // An index that cannot be read is no index: it stays 0, and the player waits.
        {"an unreadable index", "arena.bmp\n99999999999999999999\n0\n", "", true},
        {"an over-long map name", std::string(300, 'a') + ".bmp\n1\n0\n", "", false},
        {"a map the player lacks", "nosuch.bmp\n1\n0\n", "", false},
        {"a cut welcome, then the host leaves", "arena.bm", "", false},
        {"no welcome at all", "", "", false},
        {"a roster of a million wizards", welcome + "1000000\nA\n1\n2\n3\n", frame, true},
        {"a roster cut short", welcome + "5\nA\n1\n2\n", frame, true},
        {"frames of impossible sizes", welcome + roster,
         "q\n199\n0\nq\n0\n551\nq\n-1\n0\nq\n" + many + "\n0\n" + frame, true},
        {"entries of unknown tags and cut frames", welcome + roster,
         "q\n3\n2\nz\nw\n1\n5\nf\n7\n" + frame + "q\n2\n0\nw\nw\n", true},
        {"entries with indices out of every table", welcome + roster,
         "q\n4\n3\nw\n31\n0\n0\n0\n0\n0\n0\n99\n99\n1\n77\n-5\n99\n99\n1\nm\n-7\n1\n1\n1\n1\n1\n1\n1\n1\n"
         "f\n9\n1\n1\n1\n1\n1\n1\n1\np\n40\n1\n1\n1\n1\n1\ns\n99\n0\n0\nc\n-3\n5\ng\n40\n-9\n77\n",
         true},
        {"a megabyte of garbage", welcome + roster, std::string(1 << 20, 'G') + frame, true},
        {"an unknown message type", welcome + roster, "k\n1\n2\n3\n" + frame, true},
    };
    for (const Case& c : cases) {
        clear_bitmap(screen.frame);
        statusLine = 0;
        stage::releaseKeys();
        key[KEY_C] = 1;
        FakeHost host([&](int fd) {
            std::string got;
            readAtLeast(fd, got, 13, 3000);
            sendText(fd, c.beforeStart);
            if (!c.reachesTheGame) {
                if (c.what == std::string("a cut welcome, then the host leaves")) ::shutdown(fd, SHUT_WR);
                return;
            }
            sendText(fd, c.inGame);
            readFor(fd, 300);
            key[KEY_ESC] = 1;
        });
        joinHost();
        host.finish();
        expectReleased();
        if (!c.reachesTheGame) {
            // A failure line and "Press C to Continue" below the rows so far, and
            // the host is told the player has gone.
            EXPECT_GE(statusLine, 5) << c.what;
            EXPECT_EQ(musicStarts, 0) << c.what;
            EXPECT_NE(host.rest.find(quitMessage), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(statusLine, 5) << c.what;  // no failure rows: played, then left
        }
        EXPECT_TRUE(host.playerClosed) << c.what;
        musicStarts = 0;
    }
}

TEST_F(JoinRoadTest, AHostThatLeavesTheWaitingRoomIsReported) {
    FakeHost host([&](int fd) {
        std::string got;
        readAtLeast(fd, got, 13, 3000);
        sendText(fd, welcome);
        readFor(fd, 300);
    });  // then the host closes
    joinHost();
    host.finish();
    EXPECT_EQ(statusLine, 8);  // the five rows, the reason, the failure, C
    EXPECT_EQ(musicStarts, 0);
    expectReleased();
}

// The text drawn at (x, y) of the frame is `text` in `color` on `background`.
bool shownAt(int x, int y, const std::string& text, int color, int background) {
    BITMAP* ref = create_bitmap(text_length(font, text.c_str()), text_height(font));
    textprintf_ex(ref, font, 0, 0, color, background, "%s", text.c_str());
    bool same = true;
    for (int j = 0; j < ref->h && same; j++)
        for (int i = 0; i < ref->w && same; i++) same = getpixel(unstretchedBuffer, x + i, y + j) == getpixel(ref, i, j);
    destroy_bitmap(ref);
    return same;
}

TEST_F(JoinRoadTest, HostileNamesFromTheHostAreShownAsPrintableText) {
    for (const HostileName& n : hostileNames()) {
        // As the map name of the welcome: no such map, so the join fails.
        clear_bitmap(screen.frame);
        statusLine = 0;
        FakeHost refused([&](int fd) {
            std::string got;
            readAtLeast(fd, got, 13, 3000);
            sendText(fd, n.bytes + "\n1\n0\n");
        });
        joinHost();
        refused.finish();
        EXPECT_EQ(std::string(mapName), n.shown) << n.what;
        EXPECT_GE(statusLine, 5) << n.what;
        expectReleased();

        // As wizard 0 of the roster: in the message and score panels, then
        // in the end table.
        clear_bitmap(screen.frame);
        statusLine = 0;
        const std::string entry = "w\n1\n300\n200\n8\n5\n1\n0\n0\n0\n0\n32\n0\n12\n-2\n0\n";
        const std::string events = "c\n0\n5\ng\n0\n0\n6\n";
        FakeHost host([&](int fd) {
            std::string got;
            readAtLeast(fd, got, 13, 3000);
            sendText(fd, welcome + "2\n" + n.bytes + "\n255\n0\n0\nAnn\n0\n0\n255\n");
            rest(50);
            sendText(fd, "q\n1\n2\n" + entry + events);
            rest(150);
            sendText(fd, "x\n5\n1\n0\n0\n0\n0\n0\n0\n");
            readFor(fd, 300);
        });
        joinHost();
        host.finish();
        expectReleased();
        EXPECT_EQ(std::string(view.wizards[0].name), n.shown) << n.what;
        const int red = view.wizards[0].robeColor;
        EXPECT_TRUE(shownAt(257, 203, n.shown, red, 0)) << n.what;
        EXPECT_TRUE(shownAt(711, 1, n.shown, red, whiteInt)) << n.what;
        bool inMessages = false;
        for (int k = 0; k < 4; k++) inMessages = inMessages || shownAt(1, 1 + 10 * k, n.shown + " took a flying leap.", red, whiteInt);
        EXPECT_TRUE(inMessages) << n.what;
    }
}

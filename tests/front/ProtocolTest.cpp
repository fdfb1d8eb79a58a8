// The bytes of every message, the readers' bounds, and the gathering receiver
// against split, merged and hostile input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "front/Protocol.h"
#include "sim/ServerLevel.h"

namespace {

// Counts line ends, so text after the last newline adds nothing: "a\nb" counts as one.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Gives every number in the entry a value of its own, so that a swapped or skipped field fails a
// comparison. Field k gets seed * 100 + k - 7: seed 3 makes index 293, x 294 and, last of the
// eighteen, invisible 310. Seed 0 runs from -7 to 10 and so covers negative numbers and zero.
QueueEntry entryOf(char tag, int seed) {
    QueueEntry e{};
    e.tag = tag;
    int32_t* fields[] = {&e.index, &e.x,     &e.y,        &e.col,      &e.row,     &e.height,
                         &e.z,     &e.facing, &e.flippedAngle, &e.frame, &e.fire,   &e.hitBy,
                         &e.hitTimer, &e.direction, &e.pitch, &e.message, &e.carrier, &e.invisible};
    int k = 0;
    for (int32_t* f : fields) *f = seed * 100 + (k++) - 7;
    return e;
}

// The view the player's reader fills; static, so every field starts at zero.
ClientLevel& freshView() {
    // Each call destroys the view returned by the call before, so a test must not go on using an
    // older reference.
    static std::unique_ptr<ClientLevel> view;
    view.reset(new ClientLevel());
    view->me.index = 0;
    view->numWizards = 0;
    view->gameType = 0;
    view->drawQueueSize = 0;
    view->eventQueueSize = 0;
    return *view;
}

// Two connected stream sockets that stand in for host and player. The destructor closes only the
// ends still held here: takeA and takeB leave -1 behind, so a descriptor given to a Connection is
// not closed twice.
struct SocketPair {
    int a = -1;
    int b = -1;
    // With `small`, a sends and b receives through buffers of that size.
    explicit SocketPair(int small = 0) {
        int fds[2];
        EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
        a = fds[0];
        b = fds[1];
        if (small > 0) {
            ::setsockopt(a, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
            ::setsockopt(b, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        // Both ends are driven from one thread, so neither may block: a read on an empty socket
        // has to return at once instead of waiting for a send that comes later in the same test.
        uint32_t on = 1;
        net::ioctlsocket(a, net::fionbio, &on);
        net::ioctlsocket(b, net::fionbio, &on);
    }
    ~SocketPair() {
        if (a >= 0) ::close(a);
        if (b >= 0) ::close(b);
    }
    // Hands one end to a Connection, which closes it.
    int takeA() {
        int s = a;
        a = -1;
        return s;
    }
    int takeB() {
        int s = b;
        b = -1;
        return s;
    }
};

// Drains whatever has arrived so far. An empty socket, a closed peer and an error all end the loop
// alike, so this needs a non-blocking descriptor; on a blocking one it would wait for more bytes.
std::string readAllFrom(int fd) {
    std::string out;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        out.append(chunk, static_cast<size_t>(n));
    }
    return out;
}

}  // namespace

TEST(ProtocolBytes, EachMessageHasItsExactBytes) {
    MessageText text;
    // The bytes are copied into the case at once, because every compose call fills the same text
    // anew.
    struct Case {
        const char* what;
        std::string bytes;
        size_t length;
    };
    composeJoin(text, "Ann", Color{255, 0, 17});
    Case join{"join", text.str(), 13};
    composeWelcome(text, "arena.bmp", 3, captureTheFlag);
    Case welcome{"welcome", text.str(), 14};
    InputTuple input;
    input.dx = -2;
    input.turn = 1;
    input.fire = true;
    composeInput(text, input);
    Case in{"input", text.str(), 13};
    composeFrame(text, nullptr, 0, nullptr, 0);
    Case frame{"empty frame", text.str(), 6};
    Case quit{"quit", std::string(quitMessageText, quitMessageLength), 12};

    EXPECT_EQ("Ann\n255\n0\n17\n", join.bytes);
    EXPECT_EQ("arena.bmp\n3\n2\n", welcome.bytes);
    // The first line is the quit value, 0 for ordinary input and 1 in the quit message below; dx
    // comes second, turn fourth and fire last. The length is 2 + 3 + 2 + 2 + 2 + 2 = 13, the minus
    // sign taking the extra byte.
    EXPECT_EQ("0\n-2\n0\n1\n0\n1\n", in.bytes);
    EXPECT_EQ("q\n0\n0\n", frame.bytes);
    EXPECT_EQ("1\n0\n0\n0\n0\n0\n", quit.bytes);
    for (const Case& c : {join, welcome, in, frame, quit}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.length, c.bytes.size());
        // Lines end in a bare newline, and no terminating zero travels with a message.
        EXPECT_EQ(std::string::npos, c.bytes.find('\0'));
        EXPECT_EQ(std::string::npos, c.bytes.find('\r'));
    }
}

TEST(ProtocolBytes, EntryLinesPerTag) {
    struct Case {
        char tag;
        bool draw;
        int lines;
    };
    // The count for a tag includes the tag's own line: 'w' is one line plus fifteen numbers. The
    // frame adds three lines before the first entry, namely 'q', the number of draws and the
    // number of events, so a frame with one wizard has 19.
    const Case cases[] = {{'w', true, 16}, {'m', true, 10}, {'f', true, 9}, {'p', true, 7},
                          {'s', false, 4}, {'c', false, 3}, {'g', false, 4}};
    MessageText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        QueueEntry e = entryOf(c.tag, 3);
        if (c.draw)
            composeFrame(text, &e, 1, nullptr, 0);
        else
            composeFrame(text, nullptr, 0, &e, 1);
        EXPECT_EQ(3 + c.lines, lineCount(text.str()));
    }
    // The wizard entry's fields in their wire order.
    QueueEntry w = entryOf('w', 0);
    composeFrame(text, &w, 1, nullptr, 0);
    std::string expected = "q\n1\n0\nw\n";
    // flippedAngle, message and carrier are not sent for a wizard. With seed 0 they hold 1, 8 and
    // 9, so the expected numbers jump from facing 0 to frame 2 and from pitch 7 to invisible 10; a
    // field sent by mistake would break the sequence.
    for (int32_t v : {w.index, w.x, w.y, w.col, w.row, w.height, w.z, w.facing, w.frame, w.fire,
                      w.hitBy, w.hitTimer, w.direction, w.pitch, w.invisible})
        expected += std::to_string(v) + "\n";
    EXPECT_EQ(expected, text.str());
}

TEST(ProtocolBytes, FinalScoresHaveTeamLinesOnlyInTeamGames) {
    ScoreRow rows[3] = {{0, 5, 4, 3, 2}, {1, -1, 0, 7, 1}, {2, 0, 0, 0, 0}};
    ScoreRow teams[2] = {{0, 9, 8, 7, 6}, {1, 1, 2, 3, 4}};
    MessageText text;
    composeFinal(text, rows, 3, teams, chickenFight);
    // One line for 'x' and four for each of three rows make 13. The two team rows of a team game
    // add eight more, hence 21 below. The who field is never written: a row is known by its place.
    EXPECT_EQ(13, lineCount(text.str()));
    EXPECT_EQ("x\n5\n4\n3\n2\n-1\n0\n7\n1\n0\n0\n0\n0\n", text.str());
    for (int type : {teamChickenFight, captureTheFlag}) {
        composeFinal(text, rows, 3, teams, type);
        EXPECT_EQ(21, lineCount(text.str()));
    }

    // The player's reader fills the same rows back.
    ClientLevel& view = freshView();
    // The message carries neither the number of rows nor the presence of team rows. The reader
    // takes both from the view, so these must match what was composed; the text still holds the
    // last pass of the loop, captureTheFlag.
    view.numWizards = 3;
    view.gameType = captureTheFlag;
    bool newFrame = false;
    EXPECT_EQ('x', readGameMessage(text.data(), text.size(), view, newFrame));
    // Only a 'q' message announces a new frame; scores leave the flag alone.
    EXPECT_FALSE(newFrame);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(i, view.scoreBoard[i].who);
        EXPECT_EQ(rows[i].score, view.scoreBoard[i].score);
        EXPECT_EQ(rows[i].suicides, view.scoreBoard[i].suicides);
    }
    EXPECT_EQ(1, view.teamBoard[1].who);
    EXPECT_EQ(4, view.teamBoard[1].suicides);
}

// Checks the two overloads that take the level itself, where numWizards limits the rows and
// gameType decides on the team rows.
TEST(ProtocolBytes, RosterAndFinalScoresComeFromTheWorld) {
    auto level = std::make_unique<ServerLevel>();
    // The constructor leaves the score records to createWizard and initialize.
    for (ServerWizard& w : level->wizards) w.score = w.kills = w.deaths = w.suicides = 0;
    for (Team& t : level->teams) t.score = t.kills = t.deaths = t.suicides = 0;
    level->numWizards = 2;
    std::strcpy(level->wizards[0].name, "Host");
    level->wizards[0].color = Color{17, 34, 51};
    std::strcpy(level->wizards[1].name, "Dean 2");
    level->wizards[1].color = Color{255, 0, 0};
    level->wizards[1].score = 3;
    level->gameType = teamChickenFight;
    level->teams[1].score = 3;
    MessageText text;
    composeStart(text, *level);
    // The roster starts with the number of wizards, then gives each one a name line and three
    // colour lines, red first. A blank inside a name is kept, since only the newline ends it.
    EXPECT_EQ("2\nHost\n17\n34\n51\nDean 2\n255\n0\n0\n", text.str());
    composeFinal(text, *level);
    // After 'x' come four numbers each for wizard 0, wizard 1, team 0 and team 1, so the two
    // threes stand first in the second and fourth groups.
    EXPECT_EQ("x\n0\n0\n0\n0\n3\n0\n0\n0\n0\n0\n0\n0\n3\n0\n0\n0\n", text.str());
}

TEST(ProtocolReaders, JoinAndWelcome) {
    JoinData join;
    std::string text = "Ann\n255\n0\n17\n";
    readJoin(text.data(), static_cast<int>(text.size()), join);
    EXPECT_STREQ("Ann", join.name);
    EXPECT_EQ(255, join.color.red);
    EXPECT_EQ(17, join.color.blue);

    // A name over 20 characters keeps its first 20 and nothing more is read.
    text = std::string(10000, 'N') + "\n1\n2\n3\n";
    readJoin(text.data(), static_cast<int>(text.size()), join);
    EXPECT_EQ(std::string(20, 'N'), join.name);
    // The same JoinData held red 255 from the first read, so 0 shows that a read clears old values
    // even when it stops at the name.
    EXPECT_EQ(0, join.color.red);

    WelcomeData welcome;
    text = "arena.bmp\n3\n2\n";
    readWelcome(text.data(), static_cast<int>(text.size()), welcome);
    EXPECT_STREQ("arena.bmp", welcome.mapName);
    EXPECT_EQ(3, welcome.wizardIndex);
    EXPECT_EQ(2, welcome.gameType);
}

TEST(ProtocolReaders, RosterNamesAndBounds) {
    Roster roster;
    std::string twenty(20, 'a');
    std::string text = "3\n" + twenty + "\n1\n2\n3\nWith Blanks In\n4\n5\n6\nDean 3\n7\n8\n9\n";
    readStart(text.data(), static_cast<int>(text.size()), roster);
    ASSERT_EQ(3, roster.numWizards);
    EXPECT_EQ(twenty, roster.wizards[0].name);
    EXPECT_EQ(3, roster.wizards[0].color.blue);
    EXPECT_STREQ("With Blanks In", roster.wizards[1].name);
    EXPECT_EQ(4, roster.wizards[1].color.red);
    EXPECT_STREQ("Dean 3", roster.wizards[2].name);

    // 21 characters: 20 kept, the rest of the message not read.
    text = "2\n" + twenty + "b\n1\n2\n3\nX\n4\n5\n6\n";
    // The roster is reused on purpose: the emptied second name and the zero colour prove that
    // nothing of the three wizards read before shines through. The count stays 2, as it was read
    // before the overlong name.
    readStart(text.data(), static_cast<int>(text.size()), roster);
    EXPECT_EQ(2, roster.numWizards);
    EXPECT_EQ(twenty, roster.wizards[0].name);
    EXPECT_EQ(0, roster.wizards[0].color.red);
    EXPECT_STREQ("", roster.wizards[1].name);

    struct Count {
        const char* text;
        int wizards;
    };
    // A count that fits an int32_t is clamped to 0 through 32, so 1000000 becomes 32. One that
    // does not fit, such as 99999999999, is treated like text and gives 0, not 32.
    for (Count c : {Count{"-5\n", 0}, Count{"1000000\n", 32}, Count{"x\n", 0}, Count{"99999999999\n", 0}}) {
        readStart(c.text, static_cast<int>(std::strlen(c.text)), roster);
        EXPECT_EQ(c.wizards, roster.numWizards) << c.text;
    }
}

TEST(ProtocolReaders, InputLastOfTheTickWinsAndFireIsTakenOnlyAsZeroOrOne) {
    struct Case {
        const char* what;
        // Slots a case does not fill are empty strings, and the loop skips them; "none waiting"
        // therefore checks the starting values of InputTuple.
        std::string messages[3];
        bool fire;
        int dx;
    };
    // Every message overwrites the numbers of the one before, while fire changes only on 0 or 1.
    // In "fire 2 after a fire" the first message sets fire, the second moves dx to 1, and its 2
    // leaves fire true.
    const Case cases[] = {
        {"three waiting: the third", {"0\n1\n1\n0\n0\n1\n", "0\n2\n0\n0\n0\n0\n", "0\n-2\n1\n1\n-1\n0\n"}, false, -2},
        {"fire 2", {"0\n1\n0\n0\n0\n2\n"}, false, 1},
        {"fire -1", {"0\n1\n0\n0\n0\n-1\n"}, false, 1},
        {"fire 2 after a fire", {"0\n0\n0\n0\n0\n1\n", "0\n1\n0\n0\n0\n2\n"}, true, 1},
        {"none waiting", {}, false, 0},
        {"unbounded values pass", {"0\n2147483647\n0\n0\n0\n0\n"}, false, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t quit = 0;
        InputTuple input;
        for (const std::string& m : c.messages)
            if (!m.empty()) readInput(m.data(), static_cast<int>(m.size()), quit, input);
        EXPECT_EQ(c.fire, input.fire);
        EXPECT_EQ(c.dx, input.dx);
        EXPECT_EQ(0, quit);
    }
    int32_t quit = 0;
    InputTuple input;
    // A nonzero start makes the overwrite visible: the quit message is a full input of zeros
    // behind its 1, so dx falls back to 0.
    input.dx = 2;
    readInput(quitMessageText, quitMessageLength, quit, input);
    EXPECT_EQ(1, quit);
    EXPECT_EQ(0, input.dx);
}

TEST(ProtocolReaders, FrameRoundTripFollowsTheLocalWizardAndTheFlags) {
    QueueEntry draws[6] = {entryOf('p', 1), entryOf('w', 2), entryOf('f', 3), entryOf('w', 4),
                           entryOf('f', 5), entryOf('m', 6)};
    // entryOf would give these entries indices such as 193 and 293, so the ones that matter are
    // set by hand to steer what the reader does with each entry besides queueing it.
    draws[1].index = 1;  // another wizard
    draws[2].index = 2;  // no such team
    draws[3].index = 5;  // the local wizard
    draws[4].index = 1;
    QueueEntry events[3] = {entryOf('s', 7), entryOf('c', 8), entryOf('g', 9)};
    MessageText text;
    composeFrame(text, draws, 6, events, 3);

    ClientLevel& view = freshView();
    // Must be set before the read, because the reader compares each 'w' entry's index with it to
    // find the entry whose place and view go into me.
    view.me.index = 5;
    // A mark in a flag that no entry names; it has to survive the read.
    view.flags[0].x = 111;
    bool newFrame = false;
    EXPECT_EQ('q', readGameMessage(text.data(), text.size(), view, newFrame));
    EXPECT_TRUE(newFrame);
    ASSERT_EQ(6, view.drawQueueSize);
    ASSERT_EQ(3, view.eventQueueSize);
    // The entry with the impossible team still takes its place in the queue with its index
    // unchanged; it is only kept from moving a flag.
    EXPECT_EQ('f', view.drawQueue[2].tag);
    EXPECT_EQ(2, view.drawQueue[2].index);
    EXPECT_EQ(draws[5].flippedAngle, view.drawQueue[5].flippedAngle);
    EXPECT_EQ(draws[1].invisible, view.drawQueue[1].invisible);
    EXPECT_EQ(0, view.drawQueue[0].z);  // a powerup carries no z
    EXPECT_EQ(events[2].message, view.eventQueue[2].message);
    EXPECT_EQ(0, view.eventQueue[1].x);  // a score change carries no x
    // The values come from seed 4, so me.x becomes 400 + 1 - 7 = 394; the other wizard's x from
    // seed 2 would be 194.
    EXPECT_EQ(draws[3].x, view.me.x);
    EXPECT_EQ(draws[3].y, view.me.y);
    EXPECT_EQ(draws[3].direction, view.me.direction);
    EXPECT_EQ(draws[3].pitch, view.me.pitch);
    EXPECT_EQ(111, view.flags[0].x);  // index 2 moved no flag
    EXPECT_EQ(draws[4].z, view.flags[1].z);
    EXPECT_EQ(draws[4].col, view.flags[1].col);
}

TEST(ProtocolReaders, FrameSizesAtAndBeyondCapacity) {
    ClientLevel& view = freshView();
    std::string full = "q\n198\n0\n";
    // A powerup is the tag and six numbers, so this is a full queue of complete entries, and its x
    // of 2 is looked for again at the end of the test.
    for (int k = 0; k < 198; k++) full += "p\n1\n2\n3\n4\n5\n6\n";
    bool newFrame = false;
    readGameMessage(full.data(), static_cast<int>(full.size()), view, newFrame);
    EXPECT_TRUE(newFrame);
    EXPECT_EQ(198, view.drawQueueSize);

    struct Case {
        const char* what;
        std::string text;
    };
    // Both sizes are checked before anything is stored, so one bad size rejects the frame without
    // touching the queue. The 20-digit number fits no integer type here and counts as unreadable,
    // not as the largest size.
    const Case dropped[] = {{"199 draws", "q\n199\n0\n" + std::string(199 * 2, 'p')},
                            {"551 events", "q\n0\n551\n"},
                            {"negative", "q\n-1\n0\n"},
                            {"huge", "q\n99999999999999999999\n0\n"},
                            {"no sizes", "q\n"}};
    for (const Case& c : dropped) {
        SCOPED_TRACE(c.what);
        newFrame = false;
        EXPECT_EQ('q', readGameMessage(c.text.data(), static_cast<int>(c.text.size()), view, newFrame));
        EXPECT_FALSE(newFrame);
        EXPECT_EQ(198, view.drawQueueSize);  // the last frame stays
        EXPECT_EQ(0, view.eventQueueSize);
    }

    // A cut frame still counts; an unknown tag takes its place with no fields.
    std::string cut = "q\n3\n0\nz\np\n9\n";
    newFrame = false;
    readGameMessage(cut.data(), static_cast<int>(cut.size()), view, newFrame);
    EXPECT_TRUE(newFrame);
    EXPECT_EQ(3, view.drawQueueSize);
    EXPECT_EQ('z', view.drawQueue[0].tag);
    EXPECT_EQ('p', view.drawQueue[1].tag);
    EXPECT_EQ(9, view.drawQueue[1].index);
    EXPECT_EQ(2, view.drawQueue[1].x);  // kept from the earlier frame
}

TEST(ProtocolReaders, FinalScoresCutShortStillGiveEveryRowItsWizard) {
    ClientLevel& view = freshView();
    view.numWizards = 3;
    view.gameType = teamChickenFight;
    for (const char* cut : {"x\n", "x\n4\n2\n", "x\n4\n2\n1\n0\n7\n", "x\n4\nnot a number\n"}) {
        SCOPED_TRACE(cut);
        // A who of 9 belongs to no row checked below, so the expected 0, 1 and 2 can only come
        // from this read.
        for (ScoreRow& row : view.scoreBoard) row = ScoreRow{9, 0, 0, 0, 0};
        for (ScoreRow& row : view.teamBoard) row = ScoreRow{9, 0, 0, 0, 0};
        bool newFrame = false;
        EXPECT_EQ('x', readGameMessage(cut, static_cast<int>(std::strlen(cut)), view, newFrame));
        for (int i = 0; i < 3; i++) EXPECT_EQ(i, view.scoreBoard[i].who);
        EXPECT_EQ(0, view.teamBoard[0].who);
        EXPECT_EQ(1, view.teamBoard[1].who);
    }
    // The last text gives 4 and then a line that is no number: what was read before the bad line
    // stays.
    EXPECT_EQ(4, view.scoreBoard[0].score);
}

// messageLength tells how many bytes at the front make up one message. Bytes of the next message
// may follow and must not be counted, 0 asks for more input, and a message that can never become
// valid takes everything gathered with it.
TEST(ProtocolFraming, MessageLengths) {
    struct Case {
        const char* what;
        MessageKind kind;
        std::string text;
        int length;  // 0: not whole yet; whole: all of it (cannot be such a message)
        GameShape shape;
    };
    // A marker that is swapped for the size of the text at the comparison, so the table need not
    // repeat those sizes.
    constexpr int whole = -100;
    // Too large for a signed 64-bit integer, so a reader cannot take it as a number.
    const std::string twentyDigits = "12345678901234567890";
    // An input is measured by its six line ends, whatever the lines hold.
    // "0\nleft\n0\n0\n0\n0\n0\n" gives 2 + 5 + 4 * 2 = 15 and leaves the seventh line for the next
    // message. Counting readable numbers instead would swallow part of the next input after a bad
    // line and shift all that follow.
    const Case cases[] = {
        {"join", MessageKind::join, "Ann\n255\n0\n17\nrest", 13, {}},
        {"join cut in the name", MessageKind::join, "An", 0, {}},
        {"join cut in a number", MessageKind::join, "Ann\n255\n0\n1", 0, {}},
        {"join long name", MessageKind::join, std::string(30, 'a'), whole, {}},
        {"welcome", MessageKind::welcome, "arena.bmp\n3\n2\n1\n", 14, {}},
        {"input twice", MessageKind::input, "0\n1\n0\n0\n0\n1\n0\n0\n", 12, {}},
        {"input unreadable, the next one begun", MessageKind::input,
         "0\n" + twentyDigits + "\n0\n0\n0\n0\n0\n0\n", 31, {}},
        {"input unreadable, lines still to come", MessageKind::input, "0\n1\nzz\n", 0, {}},
        {"input text for a number", MessageKind::input, "0\nleft\n0\n0\n0\n0\n0\n", 15, {}},
        {"input last value runs on", MessageKind::input, "0\n0\n0\n0\n0\n1x\n0\n", 13, {}},
        {"input two values on a line", MessageKind::input, "0\n1-1\n0\n0\n0\n0\n0\n", 14, {}},
        {"input with blank lines, six all the same", MessageKind::input, "\n\n0\n-\n0\n0\n0\n0\n", 10, {}},
        {"input of blank lines", MessageKind::input, std::string(13, '\n'), 6, {}},
        {"input of 10000-byte line", MessageKind::input,
         "0\n" + std::string(10000, '7') + "\n0\n0\n0\n0\n", 10011, {}},
        {"input line without end", MessageKind::input, "0\n" + std::string(longestPeerMessage, '7'),
         noMessageStart, {}},
        {"input sign only", MessageKind::input, "0\n-", 0, {}},
        {"roster", MessageKind::start, "1\nAnn\n1\n2\n3\nq\n", 12, {}},
        {"roster cut", MessageKind::start, "2\nAnn\n1\n2\n3\n", 0, {}},
        {"empty frame", MessageKind::game, "q\n0\n0\nq\n", 6, {}},
        {"frame unknown tag", MessageKind::game, "q\n1\n0\nz\nq", 8, {}},
        {"frame too big", MessageKind::game, "q\n199\n0\n", whole, {}},
        {"frame cut", MessageKind::game, "q\n1\n0\nw\n1\n2\n", 0, {}},
        {"final of two", MessageKind::game, "x\n1\n2\n3\n4\n5\n6\n7\n8\n", 18, {2, 0}},
        {"final team", MessageKind::game, "x\n1\n2\n3\n4\n5\n6\n7\n8\n", 0, {2, 1}},
        {"unknown type", MessageKind::game, "e\n0\n", whole, {}},
        {"blank only", MessageKind::game, "\n\n", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int expected = c.length == whole ? static_cast<int>(c.text.size()) : c.length;
        EXPECT_EQ(expected, messageLength(c.kind, c.text.data(), static_cast<int>(c.text.size()), c.shape));
    }
}

// Sends the same two frames and final scores once for each possible cut, including the cuts before
// the first and after the last byte, so that a break inside a number, a tag or a line end is
// covered.
TEST(ProtocolFraming, EverySplitOfAStreamGivesTheSameMessages) {
    QueueEntry draws[3] = {entryOf('w', 1), entryOf('f', 2), entryOf('m', 3)};
    // Flag entries move a flag only for team 0 or 1, and entryOf would have made this index 193.
    draws[1].index = 0;
    QueueEntry events[2] = {entryOf('s', 4), entryOf('g', 5)};
    MessageText text;
    composeFrame(text, draws, 3, events, 2);
    std::string frame = text.str();
    ScoreRow rows[2] = {{0, 1, 2, 3, 4}, {1, 5, 6, 7, 8}};
    // The same rows serve as team rows, which is why team 1 ends with 8 suicides below.
    composeFinal(text, rows, 2, rows, captureTheFlag);
    std::string stream = frame + frame + text.str();

    for (size_t cut = 0; cut <= stream.size(); cut++) {
        SocketPair pair;
        Connection player;
        player.adopt(pair.takeB());
        ClientLevel& view = freshView();
        // The length of the 'x' message depends on these two, so they have to be right before the
        // first byte is taken apart.
        view.numWizards = 2;
        view.gameType = captureTheFlag;
        bool newFrame = false;
        std::string types;
        ASSERT_EQ(static_cast<ssize_t>(cut), ::send(pair.a, stream.data(), cut, 0));
        player.receiveAll();
        for (char t; (t = player.nextGameMessage(view, newFrame)) != '\0';) types += t;
        ::send(pair.a, stream.data() + cut, stream.size() - cut, 0);
        player.receiveAll();
        for (char t; (t = player.nextGameMessage(view, newFrame)) != '\0';) types += t;
        // Whole messages come out after the first part and the rest after the second. A cut inside
        // the second frame gives "q" and then "qx"; a message lost, doubled or split would change
        // the string.
        ASSERT_EQ("qqx", types) << "cut at " << cut;
        EXPECT_TRUE(newFrame);
        // Nothing may stay behind: the stream ends exactly at the end of its third message.
        EXPECT_EQ(0, player.gathered());
        EXPECT_EQ(draws[1].z, view.flags[0].z);
        EXPECT_EQ(draws[2].flippedAngle, view.drawQueue[2].flippedAngle);
        EXPECT_EQ(8, view.teamBoard[1].suicides);
    }
}

TEST(ProtocolFraming, HostGathersJoinAndInputsFromOneRead) {
    SocketPair pair;
    Connection host;
    host.adopt(pair.takeA());
    // Nothing in the bytes says which kind a message is; the host knows that a join comes first
    // and asks for it before the inputs. All four messages go out in one send to show that
    // nextJoin leaves the rest in the buffer.
    std::string stream = std::string("Ann\n1\n2\n3\n") + "0\n1\n0\n0\n0\n1\n" + "0\n2\n0\n0\n0\n0\n" + quitMessageText;
    ::send(pair.b, stream.data(), stream.size(), 0);
    EXPECT_GT(host.receiveAll(), 0);
    JoinData join;
    ASSERT_TRUE(host.nextJoin(join));
    EXPECT_STREQ("Ann", join.name);
    int32_t quit = 0;
    InputTuple input;
    int messages = 0;
    while (host.nextInput(quit, input)) messages++;
    EXPECT_EQ(3, messages);
    EXPECT_EQ(1, quit);
    // A quit message is only data. The connection counts as closed once the other end is really
    // closed and a receive has noticed it.
    EXPECT_FALSE(host.peerClosed());
    ::close(pair.b);
    // Keeps the destructor from closing the descriptor a second time.
    pair.b = -1;
    EXPECT_EQ(0, host.receive());
    EXPECT_TRUE(host.peerClosed());
}

TEST(ProtocolTransport, PartialSendsKeepEveryMessageWhole) {
    SocketPair pair(4096);
    Connection host;
    host.adopt(pair.takeA());

    QueueEntry draws[drawQueueCapacity];
    // Large seeds make nearly the longest lines possible: the first index is -2000000007, eleven
    // characters. All values stay within int32_t, so they survive the trip unchanged.
    for (int k = 0; k < drawQueueCapacity; k++) draws[k] = entryOf('w', -20000000 - k);
    QueueEntry events[eventQueueCapacity];
    for (int k = 0; k < eventQueueCapacity; k++) events[k] = entryOf('g', 20000000 + k);
    MessageText text;
    composeFrame(text, draws, drawQueueCapacity, events, eventQueueCapacity);
    ASSERT_GT(text.size(), 10239);  // the largest frames pass the old read size
    ASSERT_LE(text.size(), largestMessage);

    int sent = 0;
    while (sent < 3) {  // more than the socket takes at once
        host.send(text);
        sent++;
    }
    // Proves that the small socket buffers did force a partial send; without bytes waiting the
    // rest of the test would show nothing.
    EXPECT_GT(host.pendingBytes(), 0);
    EXPECT_LE(host.pendingBytes(), Connection::pendingCapacity);

    Connection player;
    player.adopt(pair.takeB());
    ClientLevel& view = freshView();
    bool newFrame = false;
    int frames = 0;
    // Each round moves only what the small buffers hold, so sending and receiving must alternate.
    // The limit on rounds turns a stalled transfer into a failed test instead of an endless one.
    for (int rounds = 0; rounds < 100000 && frames < 3; rounds++) {
        host.flush();
        player.receiveAll();
        while (player.nextGameMessage(view, newFrame) == 'q') frames++;
    }
    EXPECT_EQ(3, frames);
    EXPECT_EQ(0, host.pendingBytes());
    EXPECT_EQ(drawQueueCapacity, view.drawQueueSize);
    EXPECT_EQ(events[eventQueueCapacity - 1].message, view.eventQueue[eventQueueCapacity - 1].message);
}

TEST(ProtocolTransport, WaitingFramesGiveWayToTheNewestAndOtherMessagesKeepTheirPlace) {
    SocketPair pair(4096);
    Connection host;
    host.adopt(pair.takeA());
    MessageText text;
    // Besides returning the bytes it leaves the frame in text, and the sendFrame calls that follow
    // rely on that.
    auto frameOf = [&text](int k) {
        QueueEntry draws[12];
        for (QueueEntry& e : draws) e = entryOf('w', k);
        composeFrame(text, draws, 12, nullptr, 0);
        return text.str();
    };
    // Frames until the socket takes no more.
    std::string sent;
    int k = 0;
    // Stops right after the first frame that did not fit whole, so that frame is number k - 1 and
    // everything before it has left the host.
    for (; host.pendingBytes() == 0 && k < 10000; k++) {
        sent += frameOf(k);
        host.sendFrame(text);
    }
    ASSERT_GT(host.pendingBytes(), 0);
    composeWelcome(text, "arena.bmp", 3, 2);
    const std::string welcome = text.str();
    host.send(text);
    for (int more = 0; more < 50; more++) {
        frameOf(k + more);
        host.sendFrame(text);
    }
    const std::string newest = frameOf(k + 49);
    // At most three things can wait: the unsent part of a begun frame, the welcome and one newest
    // frame. Were all 50 later frames queued, the size would be far beyond this.
    EXPECT_LE(host.pendingBytes(), static_cast<int>(2 * newest.size() + welcome.size()));

    std::string got = readAllFrom(pair.b);
    for (int rounds = 0; rounds < 100000 && host.pendingBytes() > 0; rounds++) {
        host.flush();
        got += readAllFrom(pair.b);
    }
    got += readAllFrom(pair.b);
    // The frames that went out whole or begun, then the welcome, then only
    // the newest frame.
    const std::string tail = welcome + newest;
    ASSERT_GT(got.size(), tail.size());
    EXPECT_EQ(tail, got.substr(got.size() - tail.size()));
    const std::string before = got.substr(0, got.size() - tail.size());
    const std::string lastBegun = frameOf(k - 1);
    // Two outcomes are right, depending on the socket. If some bytes of frame k - 1 had gone out,
    // it must be finished, or the stream would break inside a message. If none had, it was still
    // replaceable and is missing altogether.
    EXPECT_TRUE(before == sent || before == sent.substr(0, sent.size() - lastBegun.size()))
        << before.size() << " bytes before the welcome";
}

TEST(ProtocolTransport, APeerThatNeverReadsCostsBoundedMemory) {
    SocketPair pair;
    Connection host;
    host.adopt(pair.takeA());
    QueueEntry draws[drawQueueCapacity];
    for (int k = 0; k < drawQueueCapacity; k++) draws[k] = entryOf('w', k);
    MessageText text;
    composeFrame(text, draws, drawQueueCapacity, nullptr, 0);
    // send, unlike sendFrame, replaces nothing, so here the limit on waiting bytes has to hold by
    // refusing messages.
    for (int k = 0; k < 200; k++) host.send(text);
    EXPECT_LE(host.pendingBytes(), Connection::pendingCapacity);
    // What did go out is whole frames only.
    std::string got = readAllFrom(pair.b);
    while (host.pendingBytes() > 0) {
        host.flush();
        got += readAllFrom(pair.b);
    }
    // A message cut off at the limit would leave a remainder; a message refused as a whole does
    // not.
    ASSERT_EQ(0u, got.size() % text.str().size());
    EXPECT_EQ(text.str(), got.substr(0, text.str().size()));
}

TEST(ProtocolHostile, GarbageNeverOverrunsOrHangs) {
    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(20261221);
    auto view = std::make_unique<ClientLevel>();
    const std::string alphabet = "0123456789-+\n \tqxwmfpscgz";
    for (int round = 0; round < 3000; round++) {
        int size = static_cast<int>(random() % 600);
        std::string bytes(static_cast<size_t>(size), '\0');
        // Even rounds draw from digits, signs, blanks and tags, which get further into the readers
        // than the arbitrary bytes of odd rounds.
        bool structured = round % 2 == 0;
        for (char& c : bytes)
            c = structured ? alphabet[random() % alphabet.size()] : static_cast<char>(random() & 0xFF);
        // Puts a plausible frame header in front, with up to 199 draws, one more than the queue
        // takes. size keeps its earlier value, so the readers get only the first size bytes of the
        // longer string, and a small size cuts the header itself.
        if (round % 7 == 0) bytes = "q\n" + std::to_string(random() % 200) + "\n" + std::to_string(random() % 551) + "\n" + bytes;

        // Every message kind on the bare bytes.
        JoinData join;
        readJoin(bytes.data(), size, join);
        EXPECT_LE(std::strlen(join.name), 20u);
        WelcomeData welcome;
        readWelcome(bytes.data(), size, welcome);
        Roster roster;
        readStart(bytes.data(), size, roster);
        EXPECT_GE(roster.numWizards, 0);
        EXPECT_LE(roster.numWizards, 32);
        int32_t quit = 0;
        InputTuple input;
        readInput(bytes.data(), size, quit, input);
        // Wizard counts from -20 to 49 and game types from -1 to 3 reach beyond the valid ones on
        // both sides, as the reader uses them to size its loops over the score rows.
        view->numWizards = static_cast<int>(random() % 70) - 20;
        view->gameType = static_cast<int>(random() % 5) - 1;
        view->me.index = 0;
        bool newFrame = false;
        readGameMessage(bytes.data(), size, *view, newFrame);
        EXPECT_GE(view->drawQueueSize, 0);
        EXPECT_LE(view->drawQueueSize, drawQueueCapacity);
        EXPECT_LE(view->eventQueueSize, eventQueueCapacity);
        for (MessageKind kind : {MessageKind::join, MessageKind::welcome, MessageKind::start,
                                 MessageKind::input, MessageKind::game}) {
            int length = messageLength(kind, bytes.data(), size, GameShape{view->numWizards, view->gameType});
            // Only inputs may report that no message start can be found; every other kind answers
            // 0 or a length within the bytes given.
            EXPECT_GE(length, kind == MessageKind::input ? noMessageStart : 0);
            EXPECT_LE(length, size);
        }
    }
}

TEST(ProtocolHostile, AFloodOfGarbageThroughAConnectionStaysBounded) {
    // One endless number: no message start can ever be found.
    {
        SocketPair pair;
        Connection host;
        host.adopt(pair.takeA());
        std::string junk(200000, '7');
        for (int round = 0; round < 10; round++) {
            ::send(pair.b, junk.data(), junk.size(), MSG_DONTWAIT);
            host.receiveAll();
            int32_t quit = 0;
            InputTuple input;
            while (host.nextInput(quit, input)) {
            }
            // The gathered bytes stay within capacity however often more arrives, because a line
            // that never ends cannot be waited for.
            EXPECT_LE(host.gathered(), Connection::gatherCapacity);
        }
        EXPECT_TRUE(host.unreadable());
    }
    // Endless blank lines are messages of six that read as nothing: they
    // cost nothing, and a proper message after them is taken in step.
    SocketPair pair;
    Connection host;
    host.adopt(pair.takeA());
    // The count is a multiple of six, so the blank lines form 16667 whole messages and the real
    // input starts on a message boundary. One blank line more would shift its lines by one.
    std::string blank(6 * 16667, '\n');
    ::send(pair.b, blank.data(), blank.size(), 0);
    ::send(pair.b, "0\n1\n0\n0\n0\n1\n", 12, 0);
    // Starts at a value no message here carries, so the 0 at the end must have been read.
    int32_t quit = 5;
    InputTuple input;
    bool got = false;
    for (int rounds = 0; rounds < 50 && !got; rounds++) {
        host.receiveAll();
        while (host.nextInput(quit, input)) got = input.fire;
        EXPECT_FALSE(host.unreadable());
        // Six blank lines are already a message, so at most five can be left waiting.
        EXPECT_LT(host.gathered(), inputMessageLines);
    }
    EXPECT_TRUE(got);
    EXPECT_EQ(0, quit);
}

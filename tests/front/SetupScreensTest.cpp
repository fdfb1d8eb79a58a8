#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "front/HostLoop.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "front/Roads.h"
#include "front/SetupScreens.h"
#include "sim/GameTypes.h"
#include "sim/ServerLevel.h"
#include "tests/common/CraftedPictures.h"
#include "tests/front/ScreenStage.h"
#include "view/Frame.h"

using stage::typed;

namespace {

struct GameSetup {
    char mapName[21] = "old.bmp";
    int mapIndex = 0;
    int pointsToWin = 1;
    int gameType = 0;
    bool friendlyFire = true;
    int run() {
        return stage::run("the game setup screen",
                          [&] { return serverSplashScreen(mapName, mapIndex, pointsToWin, gameType, friendlyFire); });
    }
};

struct PlayerSetup {
    Color wizardColor{0, 0, 0};
    char backgroundName[21] = "old-bg";
    int backgroundIndex = 0;
    char brickName[21] = "old-brick";
    int brickIndex = 0;
    char wizardName[21] = "";
    char hostIp[21] = "";
    int inputDevice = 2;
    int run() {
        return stage::run("the player setup screen", [&] {
            return clientSplashScreen(wizardColor, backgroundName, backgroundIndex, brickName, brickIndex,
                                      wizardName, hostIp, inputDevice);
        });
    }
};

// The frame shows status line k (white text at x 10, y 10 + 12k).
bool statusShown(BITMAP* frame, int k) { return stage::textIn(frame, 10, 10 + 12 * k, 300, 8); }

}  // namespace

TEST(MapPreview, ReachesSixHundredWideOrThreeHundredHighAtSinglePrecision) {
    struct Case {
        int w, h, width, height;
    } cases[] = {
        {40, 20, 600, 300}, {100, 20, 600, 120}, {7, 30, 70, 300}, {18, 9, 599, 299}, {34, 10, 599, 176},
        {1, 1, 300, 300},   {2000, 1, 600, 0},
    };
    for (const Case& c : cases) {
        const PreviewSize s = mapPreviewSize(c.w, c.h);
        EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(GameSetup, EnterHeldAtTheStartConfirmsBeforeTheFirstWait) {
    stage::Folder folder;
    stage::Screen screen;
    key[KEY_ENTER] = 1;
    GameSetup g;
    g.mapIndex = 1;
    EXPECT_EQ(g.run(), setupConfirmed);
    EXPECT_EQ(stage::passes(), 0);
    EXPECT_STREQ(g.mapName, "towers.bmp");
    // towers.bmp is 60 x 40: drawn 450 x 300 inside the preview box, the rest black.
    EXPECT_TRUE(stage::textIn(screen.frame, 90, 292, 300, 8));
    EXPECT_EQ(stage::count(screen.frame, 90 + 450, 307, 150, 300, 0), 150 * 300);
    EXPECT_LT(stage::count(screen.frame, 90, 307, 450, 300, 0), 450 * 300);
    EXPECT_TRUE(stage::textIn(screen.frame, 77, 724, 120, 8));   // points
    EXPECT_TRUE(stage::textIn(screen.frame, 337, 724, 120, 8));  // friendly fire
    EXPECT_TRUE(stage::textIn(screen.frame, 557, 724, 120, 8));  // game type
}

TEST(GameSetup, ValuesWrapAndRightAndLeftActBeforeTheCursorMoves) {
    stage::Folder folder;
    stage::Screen screen;
    GameSetup g;
    g.mapIndex = 4;  // the last of five maps
    g.pointsToWin = 99;
    stage::script({
        {KEY_RIGHT},            // map 4 -> 0
        {KEY_LEFT},             // 0 -> 4
        {KEY_DOWN, KEY_RIGHT},  // map 4 -> 0, then the cursor to the points
        {KEY_RIGHT},            // 99 -> 1
        {KEY_LEFT},             // 1 -> 99
        {KEY_LEFT},             // 99 -> 98
        {KEY_DOWN},
        {KEY_RIGHT},            // friendly fire off
        {KEY_DOWN},
        {KEY_LEFT},             // game type 0 -> 2
        {KEY_RIGHT},            // 2 -> 0
        {KEY_UP, KEY_DOWN},     // up and back down: still on the game type
        {KEY_LEFT},             // 0 -> 2
        {KEY_DOWN},             // wraps to the map
        {KEY_UP},               // and back to the game type
    });
    EXPECT_EQ(g.run(), setupConfirmed);
    EXPECT_EQ(stage::passes(), 16);  // the last scripted pass, then the one that sees ENTER
    EXPECT_EQ(g.mapIndex, 0);
    EXPECT_STREQ(g.mapName, "arena.bmp");
    EXPECT_EQ(g.pointsToWin, 98);
    EXPECT_FALSE(g.friendlyFire);
    EXPECT_EQ(g.gameType, 2);
    // The cursor stands at the game type spot and nowhere else.
    const int cursor = stage::count(screen.frame, 522, 713, 33, 33, 0);
    EXPECT_LT(cursor, 33 * 33);
    EXPECT_EQ(stage::count(screen.frame, 20, 447, 33, 33, 0), 33 * 33);
}

TEST(GameSetup, CancelKeepsTheChangedValuesButNotTheMapName) {
    for (int cancelKey : {KEY_ESC, KEY_F10}) {
        stage::Folder folder;
        stage::Screen screen;
        GameSetup g;
        stage::script({{KEY_RIGHT}, {KEY_DOWN}, {KEY_RIGHT}}, cancelKey);
        EXPECT_EQ(g.run(), setupCancelled);
        EXPECT_STREQ(g.mapName, "old.bmp");
        EXPECT_EQ(g.mapIndex, 1);
        EXPECT_EQ(g.pointsToWin, 2);
    }
}

TEST(GameSetup, AKeptIndexBeyondAShorterListStartsAtTheFirstEntry) {
    stage::Folder folder(stage::Lists{{"maps", "2 flat.bmp tiny.bmp"}});
    stage::Screen screen;
    key[KEY_ENTER] = 1;
    GameSetup g;
    g.mapIndex = 4;
    g.gameType = 7;  // never a table index out of range
    EXPECT_EQ(g.run(), setupConfirmed);
    EXPECT_EQ(g.mapIndex, 0);
    EXPECT_EQ(g.gameType, 0);
    EXPECT_STREQ(g.mapName, "flat.bmp");
}

TEST(GameSetup, AMapThatCannotBeLoadedIsShownSoAndCannotBeConfirmed) {
    stage::Folder folder(stage::Lists{{"maps", "2 gone.bmp arena.bmp"}});
    stage::Screen screen;
    key[KEY_ENTER] = 1;  // refused while the missing map is chosen
    GameSetup g;
    stage::script({{KEY_ENTER}, {KEY_ENTER, KEY_RIGHT}});
    EXPECT_EQ(g.run(), setupConfirmed);
    EXPECT_EQ(stage::passes(), 2);
    EXPECT_STREQ(g.mapName, "arena.bmp");
}

// Where a map is chosen and where the host loads it, in the same words.
TEST(GameSetup, HostileDamagedAndOddMapsAreRefusedWithTheirReasonHereAndByTheHost) {
    for (const crafted::Refusal& c : crafted::refusals()) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("crafted") + c.extension;
        const std::string reason = name + " " + pictureFaultText(c.fault);
        stage::Folder folder(stage::Lists{{"maps", "1 " + name}});
        ASSERT_TRUE(crafted::writeFile("maps/" + name, c.bytes));
        stage::Screen screen;
        key[KEY_ENTER] = 1;
        GameSetup g;
        stage::script({{KEY_ENTER}}, KEY_ESC);
        EXPECT_EQ(g.run(), setupCancelled);
        EXPECT_STREQ(g.mapName, "old.bmp");
        EXPECT_TRUE(stage::textAt(screen.frame, 90, 292, reason)) << "the caption says why";
        EXPECT_EQ(stage::count(screen.frame, 90, 307, 600, 300, 0), 600 * 300) << "the preview stays black";
        stage::releaseKeys();

        clear_bitmap(screen.frame);
        key[KEY_C] = 1;  // the failure waits for C
        auto world = std::make_unique<ServerLevel>();
        EXPECT_FALSE(initializeWorld(*world, name.c_str(), 1, captureTheFlag, true));
        EXPECT_TRUE(stage::textAt(screen.frame, 10, 22, "Cannot Load Map: " + reason));
        EXPECT_TRUE(stage::textAt(screen.frame, 10, 34, "Server Setup Failed!"));
        world->destroy();
        stage::releaseKeys();
    }
    EXPECT_STREQ(pictureFaultText(PictureFault::oddWidth), "has an odd width");
}

TEST(SetupScreens, BadOrMissingListsAndPicturesReportAndGoBack) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> lists;
        bool gameScreen;
    } cases[] = {
        {"no maps list", {{"maps", "<none>"}}, true},
        {"count zero", {{"maps", "0\n"}}, true},
        {"count above the entries", {{"maps", "3 arena.bmp flat.bmp"}}, true},
        {"an entry too long", {{"maps", "1 abcdefghijklmnopqrstu.bmp"}}, true},
        {"an entry with a path", {{"maps", "1 ../maps/arena.bmp"}}, true},
        {"no backgrounds list", {{"backgrounds", "<none>"}}, false},
        {"a bad bricks list", {{"bricks", "2 grass.bmp"}}, false},
    };
    for (const Case& c : cases) {
        stage::Folder folder(c.lists);
        stage::Screen screen;
        key[KEY_C] = 1;  // the failure waits for C
        key[KEY_ENTER] = 1;
        GameSetup g;
        PlayerSetup p;
        EXPECT_EQ(c.gameScreen ? g.run() : p.run(), setupCancelled) << c.what;
        EXPECT_STREQ(g.mapName, "old.bmp") << c.what;
        EXPECT_STREQ(p.backgroundName, "old-bg") << c.what;
        EXPECT_STREQ(p.wizardName, "") << c.what;
        // The reason, the failure line and "Press C to Continue".
        EXPECT_TRUE(statusShown(screen.frame, 0)) << c.what;
        EXPECT_TRUE(statusShown(screen.frame, 2)) << c.what;
    }
    for (const char* picture : {"logo.bmp", "sliders.bmp", "wizlg.bmp"}) {
        for (bool gameScreen : {true, false}) {
            stage::Folder folder;
            std::remove(picture);
            stage::Screen screen;
            key[KEY_C] = 1;
            key[KEY_ENTER] = 1;
            GameSetup g;
            PlayerSetup p;
            const int expected = gameScreen && std::strcmp(picture, "wizlg.bmp") == 0 ? setupConfirmed
                                                                                      : setupCancelled;
            EXPECT_EQ(gameScreen ? g.run() : p.run(), expected) << picture;
        }
    }
}

TEST(PlayerSetup, ConfirmFillsTheEmptyTextsAndTurnsTheSlidersIntoAColour) {
    stage::Folder folder;
    stage::Screen screen;
    key[KEY_ENTER] = 1;
    PlayerSetup p;
    p.wizardColor = {100, 255, 16};
    p.backgroundIndex = 2;
    p.brickIndex = 1;
    EXPECT_EQ(p.run(), setupConfirmed);
    EXPECT_EQ(stage::passes(), 0);
    EXPECT_EQ(p.wizardColor.red, 85);
    EXPECT_EQ(p.wizardColor.green, 255);
    EXPECT_EQ(p.wizardColor.blue, 0);
    EXPECT_STREQ(p.backgroundName, "dusk.bmp");
    EXPECT_STREQ(p.brickName, "stone.bmp");
    EXPECT_STREQ(p.wizardName, "Unnamed Wizard");
    EXPECT_STREQ(p.hostIp, "127.0.0.1");
    EXPECT_TRUE(stage::textIn(screen.frame, 130, 695, 200, 8));  // name line
    EXPECT_TRUE(stage::textIn(screen.frame, 445, 695, 200, 8));  // address line
    EXPECT_TRUE(stage::textIn(screen.frame, 500, 605, 150, 8));  // input line
}

TEST(PlayerSetup, TypingTakesOneAllowedCharacterAPassAndDropsTheRest) {
    stage::Folder folder;
    stage::Screen screen;
    PlayerSetup p;
    stage::type("Zq");  // typed on another spot: waits, then the oldest is taken
    stage::script({
        {KEY_DOWN},
        {KEY_DOWN},
        {KEY_DOWN},                 // on the name from here
        {typed('A'), typed('x')},   // the waiting 'Z' is the oldest: taken, the rest dropped
        {typed('%')},
        {typed('\t')},              // a control code is refused
        {typed(0xC9)},              // above 127: refused
        {typed(127)},
        {KEY_BACKSPACE, typed(8)},  // erases the '%'
        {typed(8)},                 // a BACKSPACE no longer held erases nothing
        {KEY_DOWN},                 // on the address
        {typed('1')},
        {typed('a')},
        {typed(' ')},
        {typed('.')},
        {typed('9')},
    });
    EXPECT_EQ(p.run(), setupConfirmed);
    EXPECT_STREQ(p.wizardName, "Z");
    EXPECT_STREQ(p.hostIp, "1.9");
    EXPECT_EQ(stage::typedWaiting(), 0);
}

TEST(PlayerSetup, TextsStopAtTwentyAndBackspaceStopsAtEmpty) {
    stage::Folder folder;
    stage::Screen screen;
    PlayerSetup p;
    std::strcpy(p.wizardName, "12345678901234567890");
    std::strcpy(p.hostIp, "1");
    stage::script({
        {KEY_UP, KEY_UP, KEY_UP},  // up three and down... one pass moves each once
        {KEY_DOWN},                // 7 -> 0
        {KEY_DOWN}, {KEY_DOWN}, {KEY_DOWN},
        {typed('Z'), typed('Y')},  // full: nothing taken, both dropped
        {KEY_DOWN},
        {KEY_BACKSPACE, typed(8)},
        {KEY_BACKSPACE, typed(8)},  // already empty
        {typed('%')},               // refused in an address
    });
    EXPECT_EQ(p.run(), setupConfirmed);
    EXPECT_STREQ(p.wizardName, "12345678901234567890");
    EXPECT_STREQ(p.hostIp, "127.0.0.1");  // left empty: the default
    EXPECT_EQ(stage::typedWaiting(), 0);
}

TEST(PlayerSetup, CancelKeepsTypedTextIndicesAndDeviceButNotTheSliders) {
    stage::Folder folder;
    stage::Screen screen;
    PlayerSetup p;
    p.wizardColor = {255, 0, 0};
    stage::script({
        {KEY_DOWN, KEY_RIGHT},  // the cursor moves first: RIGHT steps the brick
        {KEY_DOWN},
        {KEY_RIGHT},            // input 2 -> 0
        {KEY_RIGHT},            // 0 -> 1
        {KEY_DOWN},
        {typed('B')},
        {KEY_UP, KEY_UP, KEY_UP},  // UP once a pass: back to the input device
        {KEY_UP},                  // the brick
        {KEY_UP},                  // the background
        {KEY_LEFT},                // 0 -> 2, the last background
        {KEY_UP},                  // wraps to the blue slider
        {KEY_UP},
        {KEY_UP},                  // the red slider, at 15
        {KEY_RIGHT},               // nothing above 15
        {KEY_LEFT},                // 14
    }, KEY_ESC);
    EXPECT_EQ(p.run(), setupCancelled);
    EXPECT_EQ(p.brickIndex, 1);
    EXPECT_EQ(p.inputDevice, 1);
    EXPECT_EQ(p.backgroundIndex, 2);
    EXPECT_STREQ(p.wizardName, "B");
    EXPECT_EQ(p.wizardColor.red, 255);
    EXPECT_STREQ(p.backgroundName, "old-bg");
    EXPECT_STREQ(p.brickName, "old-brick");

    // The next visit shows the kept changes; the slider starts again at 15.
    stage::script({{KEY_UP}, {KEY_UP}, {KEY_UP}, {KEY_LEFT}});
    EXPECT_EQ(p.run(), setupConfirmed);
    EXPECT_EQ(p.wizardColor.red, 238);
    EXPECT_STREQ(p.brickName, "stone.bmp");
    EXPECT_STREQ(p.backgroundName, "dusk.bmp");
}

TEST(PlayerSetup, InputDeviceStepsRoundAndPicturesThatCannotLoadBlockConfirm) {
    stage::Folder folder(stage::Lists{{"bricks", "2 gone.bmp sand.bmp"}});
    stage::Screen screen;
    key[KEY_ENTER] = 1;
    PlayerSetup p;
    p.brickIndex = 5;  // beyond the list: the first entry, which is missing
    stage::script({{KEY_ENTER, KEY_DOWN, KEY_DOWN}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_UP, KEY_RIGHT}});
    EXPECT_EQ(p.run(), setupConfirmed);
    EXPECT_EQ(stage::passes(), 6);
    EXPECT_EQ(p.inputDevice, 2);  // 2, 0, 1, 2
    EXPECT_STREQ(p.brickName, "sand.bmp");
}

TEST(PlayerSetup, ANameFullOfConversionsIsDrawnAsPlainText) {
    stage::Folder folder;
    stage::Screen screen;
    key[KEY_ENTER] = 1;
    PlayerSetup p;
    std::strcpy(p.wizardName, "%s%n%s%n%x%x%x");
    EXPECT_EQ(p.run(), setupConfirmed);
    EXPECT_STREQ(p.wizardName, "%s%n%s%n%x%x%x");
    EXPECT_TRUE(stage::textIn(screen.frame, 130, 695, 300, 8));
}

TEST(PlayerSetup, CancellingTheJoinRoadOpensNothingAndWritesNoStatus) {
    stage::Folder folder;
    stage::Screen screen;
    stage::script({{KEY_RIGHT}}, KEY_ESC);
    statusLine = 7;
    joinRoad();
    EXPECT_EQ(statusLine, 7);
    EXPECT_EQ(serverSocket, net::INVALID_SOCKET);
    EXPECT_FALSE(stage::textIn(screen.frame, 10, 10, 400, 12 * 7));
}

// A screen that refuses its script's last key fails the test at once, naming
// the screen, instead of spinning until its pass counter wraps.
TEST(SetupScreens, AScreenThatOutlastsItsScriptFailsNamingItAndIsStopped) {
    struct Case {
        const char* list;
        const char* entries;
        bool gameScreen;
        const char* name;
    } cases[] = {
        {"maps", "1 gone.bmp", true, "the game setup screen"},
        {"backgrounds", "1 gone.bmp", false, "the player setup screen"},
    };
    for (const Case& c : cases) {
        stage::Folder folder(stage::Lists{{c.list, c.entries}});
        stage::Screen screen;
        GameSetup g;
        PlayerSetup p;
        stage::script({{KEY_RIGHT}});
        int result = -1;
        EXPECT_NONFATAL_FAILURE(result = c.gameScreen ? g.run() : p.run(), c.name);
        EXPECT_EQ(result, setupCancelled) << c.name;
        EXPECT_LT(stage::passes(), 100) << c.name;
    }
    // One that ignores ESC as well ends by an exception.
    stage::Screen screen;
    const std::function<int()> stubborn = []() -> int {
        for (;;) paceClock.sleepMs(100);
    };
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(stage::run("the stubborn screen", stubborn), std::runtime_error),
                            "the stubborn screen");
    EXPECT_LT(stage::passes(), 100);
}

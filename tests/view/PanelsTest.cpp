// The compass, the score and message panels, the 18 texts and the shown frame.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sim/GameTypes.h"
#include "tests/view/FrameTestSupport.h"
#include "view/Frame.h"
#include "view/GameMessages.h"

namespace {

// Returns the text for a code with `a` as the actor and `o` as the other; the buffer is longer
// than any text the tests ask for.
std::string message(int code, const char* a, const char* o) {
    char line[256];
    composeGameMessage(code, a, o, line, sizeof line);
    return line;
}

TEST(GameMessages, TheEighteenTextsWithTheirNames) {
    // Codes begin at 1, so the text of a code is at code - 1. In some of them the other is named
    // first.
    const char* want[18] = {
        "Ann just turned Otto into a chicken.",
        "Otto was thoroughly \"clucked\" by Ann.",
        "Otto absorbed too much of Ann's magic.",
        "That's one more kill for Ann. One more death for Otto.",
        "Ann delivered death by polymorph to Otto.",
        "Ann took a flying leap.",
        "Ann disappeared into the void.",
        "That SPLAT you heard was Ann.",
        "Ann tried to see if he could fly.",
        "Ann plummeted to a self-inflicted death.",
        "Ann took the enemy flag.",
        "Ann dropped the enemy flag.",
        "Ann returned the team flag.",
        "Ann captured the enemy flag.",
        "Ann returned the enemy flag via suicide.",
        "Otto fell to Ann's friendly fire.",
        "Ann destroyed his buddy, Otto.",
        "Ann mistook Otto for an enemy.",
    };
    for (int code = 1; code <= 18; ++code) EXPECT_EQ(message(code, "Ann", "Otto"), want[code - 1]) << code;
    // Starts with a letter in it, so that the empty line checked below must have been written by
    // the refused call.
    char line[8] = "x";
    for (int code : {0, 19, -1}) {
        EXPECT_FALSE(composeGameMessage(code, "Ann", "Otto", line, sizeof line));
        EXPECT_STREQ(line, "");
    }
    // Names are text, never a format; a short buffer cuts the line, never overruns.
    EXPECT_EQ(message(1, "%s%n%d", "50%"), "%s%n%d just turned 50% into a chicken.");
    // Eight bytes hold seven characters and the terminator, which leaves "That's " with its space.
    // A cut line still counts as composed.
    EXPECT_TRUE(composeGameMessage(4, "Ann", "Otto", line, sizeof line));
    EXPECT_STREQ(line, "That's ");
}

class PanelsTest : public SampleViewTest {
protected:
    // Makes a view whose row k holds wizard k with 10 - k points, so a rank and the wizard in it
    // have the same number. The local wizard is number 0, yet myRank can be set to any row. Both
    // change marks are on, because loadText renders just the marked panels.
    void setUpGame(int numWizards, int gameType, int myRank) {
        build(flatMap(8, 6, 1), numWizards, gameType, 0);
        standOn(5, 3);
        for (int k = 0; k < numWizards; ++k) lv->scoreBoard[k] = ScoreRow{k, 10 - k, 0, 0, 0};
        lv->myRank = myRank;
        lv->scoreChanged = true;
        lv->messagesChanged = true;
    }
    bool scoreLine(int line, int who) {
        const ClientWizard& w = lv->wizards[who];
        const int y = 1 + 10 * line;
        return textShownAt(lv->scorePanel, 1, y, w.name, w.robeColor, whiteInt) &&
               textShownAt(lv->scorePanel, 161, y, std::to_string(10 - who), w.robeColor, whiteInt);
    }
    bool emptyLine(BITMAP* panel, int line) { return blankAt(panel, 0, 10 * line, panel->w, 10, whiteInt); }
};

struct ScoreCase {
    int wizards, myRank;
    int lines[4];  // who on each line, -1 empty
};

TEST_F(PanelsTest, ChickenFightShowsTheTopThreeAndTheLocalPlayersRow) {
    // The first three lines are always the first three rows, as far as there are any. The fourth
    // is the local player's row when he ranks below them, as with rank 4 of five, and otherwise
    // the fourth row; with three wizards or fewer it stays empty.
    const ScoreCase cases[] = {
        {1, 0, {0, -1, -1, -1}},
        {2, 1, {0, 1, -1, -1}},
        {3, 2, {0, 1, 2, -1}},
        {5, 2, {0, 1, 2, 3}},  // third himself: the fourth place fills the line
        {5, 4, {0, 1, 2, 4}},  // fifth: his own row
        {5, 0, {0, 1, 2, 3}},
    };
    for (const ScoreCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.wizards << " wizards, rank " << k.myRank);
        setUpGame(k.wizards, chickenFight, k.myRank);
        lv->loadText();
        for (int line = 0; line < 4; ++line) {
            if (k.lines[line] < 0) {
                EXPECT_TRUE(emptyLine(lv->scorePanel, line)) << line;
            } else {
                EXPECT_TRUE(scoreLine(line, k.lines[line])) << line;
            }
        }
        EXPECT_TRUE(lv->scoreChanged);  // loadText leaves the flags to the shown frame
        // Each case builds its own view, so the old one is freed here. Clearing the pointer keeps
        // the fixture's TearDown from freeing the last one twice; `before` needs no clearing, as
        // drawFrame is not used.
        TearDown();
        lv = nullptr;
    }
}

TEST_F(PanelsTest, TeamLinesLeadingTeamFirstInTheFirstWizardsColours) {
    setUpGame(4, captureTheFlag, 0);
    // The rows hold team numbers from 0, while the panel counts from 1: row {1, 4} reads "Team 2"
    // with 4 points.
    lv->teamBoard[0] = ScoreRow{1, 4, 0, 0, 0};
    lv->teamBoard[1] = ScoreRow{0, 2, 0, 0, 0};
    lv->loadText();
    // Wizard 0 lends team 0 its colour and wizard 1 lends team 1 its own, and the colours have to
    // move with the teams when team 1 leads.
    const int c1 = lv->wizards[1].robeColor, c0 = lv->wizards[0].robeColor;
    EXPECT_TRUE(textShownAt(lv->scorePanel, 1, 1, "Team 2", c1, whiteInt));
    EXPECT_TRUE(textShownAt(lv->scorePanel, 161, 1, "4", c1, whiteInt));
    EXPECT_TRUE(textShownAt(lv->scorePanel, 1, 11, "Team 1", c0, whiteInt));
    EXPECT_TRUE(textShownAt(lv->scorePanel, 161, 11, "2", c0, whiteInt));
    EXPECT_TRUE(emptyLine(lv->scorePanel, 2));
    EXPECT_TRUE(emptyLine(lv->scorePanel, 3));
}

TEST_F(PanelsTest, WithOneWizardTeamTwoIsGrey) {
    // There is no wizard 1 here to take the second team's colour from.
    setUpGame(1, teamChickenFight, 0);
    lv->loadText();
    EXPECT_TRUE(textShownAt(lv->scorePanel, 1, 1, "Team 1", lv->wizards[0].robeColor, whiteInt));
    EXPECT_TRUE(textShownAt(lv->scorePanel, 1, 11, "Team 2", 0x808080, whiteInt));
}

TEST_F(PanelsTest, NamesAreShownAsTheyAreAndLinesTakeTheActorsColour) {
    setUpGame(4, chickenFight, 0);
    // These would be conversions if the name were ever used as a format, and they must come out as
    // written.
    std::strcpy(lv->wizards[1].name, "100%s %n%d");
    // The field is full to its last byte, so a reader looking for a terminator would run on into
    // whatever follows it.
    std::memset(lv->wizards[2].name, 'Q', sizeof lv->wizards[2].name);  // no terminator
    // Actor, other and text number. Text 2 names the other first, but the line still takes the
    // colour of the actor, wizard 1.
    lv->messages[0] = MessageLine{1, 3, 2};
    lv->messages[1] = MessageLine{3, 1, 1};
    // Numbers 0 and 19 lie just outside the 18 texts, and their lines stay blank although the
    // wizards exist.
    lv->messages[2] = MessageLine{2, 0, 0};
    lv->messages[3] = MessageLine{2, 0, 19};
    lv->loadText();
    const int actorColour = lv->wizards[1].robeColor;
    EXPECT_TRUE(textShownAt(lv->messagePanel, 1, 1, "Wizard 4 was thoroughly \"clucked\" by 100%s %n%d.", actorColour,
                            whiteInt));
    EXPECT_TRUE(textShownAt(lv->messagePanel, 1, 11, "Wizard 4 just turned 100%s %n%d into a chicken.",
                            lv->wizards[3].robeColor, whiteInt));
    EXPECT_TRUE(emptyLine(lv->messagePanel, 2));
    EXPECT_TRUE(emptyLine(lv->messagePanel, 3));
    EXPECT_TRUE(textShownAt(lv->scorePanel, 1, 11, "100%s %n%d", actorColour, whiteInt));
    EXPECT_TRUE(textShownAt(lv->scorePanel, 1, 21, std::string(20, 'Q'),
                            lv->wizards[2].robeColor, whiteInt));
}

TEST_F(PanelsTest, OnlyChangedPanelsAreRenderedAndPutOnTheFrame) {
    ScreenStandIn standIn;
    setUpGame(3, chickenFight, 0);
    lv->messages[3] = MessageLine{0, 1, 7};
    // The order of a real frame: the play view and compass, then the marked panels, then
    // everything onto the frame. The last step clears the marks, so it has to come after loadText
    // has read them.
    lv->loadPlayerMap();
    lv->loadText();
    lv->viewPlayerMap();
    EXPECT_FALSE(lv->scoreChanged);
    EXPECT_FALSE(lv->messagesChanged);
    BITMAP* shown = copyOf(unstretchedBuffer);
    EXPECT_EQ(differingPixels(standIn.target, unstretchedBuffer), 0);  // one to one on a frame-sized screen
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 1, 31, "Wizard 1 disappeared into the void.",
                            lv->wizards[0].robeColor, whiteInt));
    // The score panel begins at x 710 of the frame, and its text one pixel further in.
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 711, 1, "Wizard 1", lv->wizards[0].robeColor, whiteInt));

    // No change: the panels stay as they were, though their pictures differ now.
    clear_to_color(lv->scorePanel, 0x00FF00);
    clear_to_color(lv->messagePanel, 0x00FF00);
    lv->loadText();
    lv->viewPlayerMap();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 894; ++x) ASSERT_EQ(pixel(unstretchedBuffer, x, y), pixel(shown, x, y)) << x << "," << y;
    destroy_bitmap(shown);

    // A score change renders and shows the score panel alone.
    lv->scoreChanged = true;
    // Rendering covers the green of the score panel. The message panel's picture stays green,
    // which is why the white pixel checked below proves that it was not copied.
    lv->loadText();
    lv->viewPlayerMap();
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 711, 1, "Wizard 1", lv->wizards[0].robeColor, whiteInt));
    EXPECT_EQ(pixel(unstretchedBuffer, 300, 5), whiteInt);  // the message panel was not put again
}

TEST_F(PanelsTest, TheFrameIsStretchedOntoTheFittedRectangle) {
    ScreenStandIn standIn;
    BITMAP* wide = create_bitmap_ex(32, 1920, 1080);
    clear_to_color(wide, 0x010203);
    BITMAP* frameSized = screen;
    screen = wide;
    // A frame of 1024 by 768 grows to 1440 by 1080 on this screen, leaving (1920 - 1440) / 2 = 240
    // on each side.
    const FrameFit fit = fitFrame(1920, 1080);
    marginWidth = fit.marginWidth;
    marginHeight = fit.marginHeight;
    stretchWidth = fit.stretchWidth;
    stretchHeight = fit.stretchHeight;
    setUpGame(2, chickenFight, 0);
    lv->loadPlayerMap();
    lv->drawQueues();
    lv->loadText();
    lv->viewPlayerMap();
    EXPECT_EQ(pixel(wide, 100, 500), 0x010203);  // the margin is left alone
    // The middle of the stretched picture is 720 across and 540 down, and goes back to 720 * 1024
    // / 1440 = 512 and 540 * 768 / 1080 = 384.
    EXPECT_EQ(pixel(wide, 240 + 720, 540), pixel(unstretchedBuffer, 512, 384));
    EXPECT_EQ(pixel(wide, 240, 0), pixel(unstretchedBuffer, 0, 0));
    // These are globals, so later tests would stretch their frames as well if they kept this fit.
    marginWidth = marginHeight = 0;
    stretchWidth = frameWidth;
    stretchHeight = frameHeight;
    screen = frameSized;
    destroy_bitmap(wide);
}

TEST_F(PanelsTest, ThePlayViewScrollsTheTerrainOfTheViewOverTheBackdrop) {
    setUpGame(2, chickenFight, 0);
    for (bool flipped : {false, true}) {
        lv->me.flipped = flipped;
        lv->loadPlayerMap();
        BITMAP* terrain = lv->terrain[flipped ? 1 : 0];
        // Turned round, a pixel counts from the other end: in a row of 10, pixel 3 becomes 10 - 3
        // - 1 = 6. The view's top left corner lies at this point of the terrain picture.
        const int cx = flipped ? lv->mirrorX - lv->me.x - 1 : lv->me.x;
        const int cy = flipped ? lv->mirrorY - lv->me.y - 1 : lv->me.y;
        int bricks = 0;
        for (int y = 0; y < 728; y += 7) {
            for (int x = 0; x < 1024; x += 7) {
                // Pink stands for no terrain, and there the backdrop shows at the view's own (x,
                // y), since it does not scroll. Every seventh pixel each way is enough to catch a
                // wrong offset.
                const int t = getpixel(terrain, cx + x, cy + y);
                const int want = t == pinkInt ? pixel(lv->background, x, y) : t;
                ASSERT_EQ(pixel(lv->playView, x, y), want) << x << "," << y;
                bricks += t != pinkInt;
            }
        }
        // Without terrain in the view the comparison would pass on backdrop alone.
        EXPECT_GT(bricks, 1000);
        // The compass: needle, pitch and aim arrows on white.
        EXPECT_FALSE(blankAt(lv->compassPanel, 0, 0, 40, 40, whiteInt));
        EXPECT_FALSE(blankAt(lv->compassPanel, 45, 0, 40, 40, whiteInt));
        EXPECT_FALSE(blankAt(lv->compassPanel, 90, 0, 40, 40, whiteInt));
    }
}

struct CompassCase {
    bool flipped, turnLocked;
    int direction;
    int needleDy;  // where the needle's far end lies from (19, 19): up or down
};

TEST_F(PanelsTest, CompassNeedleTurnsWithTheViewAndLockedArrowsShowLocked) {
    setUpGame(2, chickenFight, 0);
    for (bool flipped : {false, true}) {
        lv->me.flipped = flipped;
        // The two locks are set opposite to each other and swap in the second pass, so each arrow
        // is seen both free and locked.
        lv->me.turnLocked = flipped;
        lv->me.tiltLocked = !flipped;
        lv->me.direction = 0;
        lv->loadPlayerMap();
        // The needle is 24 long, pointing up (normal) or down (flipped).
        const int far = flipped ? 19 + 15 : 19 - 15;
        EXPECT_NE(pixel(lv->compassPanel, 19, far), whiteInt);
        // The other side of the middle stays white, which tells a needle pointing the right way
        // from one drawn through the centre.
        EXPECT_EQ(pixel(lv->compassPanel, 19, flipped ? 19 - 15 : 19 + 15), whiteInt);
        // The aim points east unflipped, west flipped; the locked picture is red.
        const int aimX = flipped ? 109 - 12 : 109 + 12;
        // The aim arrow turns about (109, 19) and the pitch arrow about (64, 19). A blank spot is
        // ruled out first.
        EXPECT_NE(pixel(lv->compassPanel, aimX, 19), whiteInt);
        // arrows[1] is the locked picture and arrows[0] the free one: flipped, the turn is locked
        // and takes the first, and the pitch on the next line takes the other.
        EXPECT_EQ(pixel(lv->compassPanel, aimX, 19), flipped ? pixel(lv->arrows[1], 12, 3) : pixel(lv->arrows[0], 12, 3));
        EXPECT_EQ(pixel(lv->compassPanel, 64 + 12, 19), flipped ? pixel(lv->arrows[0], 12, 3) : pixel(lv->arrows[1], 12, 3));
    }
}

TEST_F(PanelsTest, AnAimFarOutOfRangeShowsTheArrowOfItsStepInTheTurn) {
    setUpGame(2, chickenFight, 0);
    // A hostile host's pitch and direction, and the step of the 48 each lands on.
    const struct {
        // The step is the remainder by 48, with 48 added when it is negative: 6150 - 128 * 48 = 6,
        // and -9999 leaves -15, which becomes 33. INT32_MIN leaves -32, hence 16; taking its
        // absolute value first would overflow.
        int32_t far;
        int step;
    } cases[] = {{6144, 0}, {6150, 6}, {-9999, 33}, {INT32_MAX, 31}, {INT32_MIN, 16}};
    // Draws the frame again and returns the whole compass panel, so the picture for the plain step
    // serves as the expected one.
    auto compass = [this] {
        lv->loadPlayerMap();
        std::vector<int> pixels;
        for (int y = 0; y < lv->compassPanel->h; y++)
            for (int x = 0; x < lv->compassPanel->w; x++) pixels.push_back(pixel(lv->compassPanel, x, y));
        return pixels;
    };
    for (bool flipped : {false, true}) {
        lv->me.flipped = flipped;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.far);
            // Both values start at the plain step; then one at a time goes far out, so a failure
            // tells which of the two was not brought back into the turn.
            lv->me.pitch = c.step;
            lv->me.direction = c.step;
            const std::vector<int> want = compass();
            lv->me.pitch = c.far;
            EXPECT_EQ(want, compass());
            lv->me.pitch = c.step;
            lv->me.direction = c.far;
            EXPECT_EQ(want, compass());
        }
    }
}

}  // namespace

// The end-of-game table: its order, its rows and the sound it plays.
#include <cstring>
#include <string>

#include "sim/GameTypes.h"
#include "tests/view/FrameTestSupport.h"
#include "view/Frame.h"

namespace {

// One line of the table before sorting, so braces read {score, kills, deaths, suicides}. It holds
// no player number: play() takes that from the position in the list.
struct Final {
    int score, kills, deaths, suicides;
};

class EndWindowTest : public SampleViewTest {
protected:
    // Rows go in by index with who equal to that index, so the order seen afterwards comes from
    // endWindow() alone. The team totals are set by hand and need not be the sum of the wizards'
    // rows.
    void play(int gameType, int me, const std::vector<Final>& finals, Final team0 = {}, Final team1 = {}) {
        build(flatMap(8, 6, 1), static_cast<int>(finals.size()), gameType, me);
        for (size_t i = 0; i < finals.size(); ++i) {
            const Final& f = finals[i];
            lv->scoreBoard[i] = ScoreRow{static_cast<int>(i), f.score, f.kills, f.deaths, f.suicides};
        }
        lv->teamBoard[0] = ScoreRow{0, team0.score, team0.kills, team0.deaths, team0.suicides};
        lv->teamBoard[1] = ScoreRow{1, team1.score, team1.kills, team1.deaths, team1.suicides};
        // Sounds from building the level must not count, because heardWinner() and heardLoser()
        // demand exactly one recorded sound.
        sounds.played.clear();
        lv->endWindow();
    }
    std::vector<int> order() const {
        std::vector<int> who;
        for (int i = 0; i < lv->numWizards; ++i) who.push_back(lv->scoreBoard[i].who);
        return who;
    }
    bool heardWinner() const { return sounds.played.size() == 1 && sounds.played[0] == lv->sounds.winner; }
    bool heardLoser() const { return sounds.played.size() == 1 && sounds.played[0] == lv->sounds.nooo; }
    // Checks five cells on one baseline: the name at x 257, then the four numbers 64 pixels apart
    // from 441, all in the given colour on black.
    bool rowShown(int y, const std::string& first, const ScoreRow& r, int color) {
        const std::string values[5] = {first, std::to_string(r.score), std::to_string(r.kills),
                                       std::to_string(r.deaths), std::to_string(r.suicides)};
        const int xs[5] = {257, 441, 505, 569, 633};
        for (int c = 0; c < 5; ++c)
            if (!textShownAt(unstretchedBuffer, xs[c], y, values[c], color, 0)) return false;
        return true;
    }

    ScreenStandIn standIn;
    SampleRecorder sounds;
};

TEST_F(EndWindowTest, ScoreThenKillsDecideTheOrderAndOnlyTheScoreTheSound) {
    const std::vector<Final> finals = {{3, 1, 0, 0}, {3, 2, 0, 0}, {5, 0, 0, 0}};
    for (int me = 0; me < 3; ++me) {
        play(chickenFight, me, finals);
        EXPECT_EQ(order(), (std::vector<int>{2, 1, 0}));
        // Ranks count from 0: wizard 2 leads with 5 points and gets 0, wizard 0 comes last and
        // gets 2.
        EXPECT_EQ(lv->myRank, 2 - me);
        EXPECT_EQ(me == 2 ? heardWinner() : heardLoser(), true) << me;
        TearDown();
        // Each round builds a new level, so the fixture is torn down by hand. googletest calls
        // TearDown() again after the body, and lv is null by then.
        lv = nullptr;
    }
}

TEST_F(EndWindowTest, EqualScoreAndKillsKeepIndexOrderAndBothWin) {
    for (int me = 0; me < 2; ++me) {
        // Deaths and suicides differ on purpose: they must not break the tie.
        play(chickenFight, me, {{4, 2, 1, 0}, {4, 2, 3, 1}});
        EXPECT_EQ(order(), (std::vector<int>{0, 1}));
        EXPECT_TRUE(heardWinner()) << me;
        TearDown();
        lv = nullptr;
    }
    // A tie in score with fewer kills still wins.
    play(chickenFight, 0, {{4, 1, 0, 0}, {4, 3, 0, 0}, {2, 9, 0, 0}});
    // Wizard 0 is listed second but has the top score of 4, so he still hears the winner. Wizard
    // 2's nine kills cannot lift his 2 points.
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(heardWinner());
}

TEST_F(EndWindowTest, ALevelTeamGameListsMoreKillsFirstAndEverybodyWins) {
    for (int me = 0; me < 4; ++me) {
        play(teamChickenFight, me, {{1, 1, 0, 0}, {2, 3, 1, 0}, {1, 2, 0, 0}, {0, 0, 2, 0}}, {2, 3, 2, 0}, {2, 5, 1, 0});
        EXPECT_EQ(lv->teamBoard[0].who, 1);
        EXPECT_EQ(lv->teamBoard[1].who, 0);
        EXPECT_TRUE(heardWinner()) << me;
        // In a team game myRank is the place of the team, not of the wizard. Odd wizards belong to
        // team index 1, which leads here by 5 kills to 3.
        EXPECT_EQ(lv->myRank, me % 2 == 1 ? 0 : 1);
        EXPECT_TRUE(rowShown(203, "Team 2", lv->teamBoard[0], lv->wizards[1].robeColor));
        EXPECT_TRUE(rowShown(213, "Team 1", lv->teamBoard[1], lv->wizards[0].robeColor));
        EXPECT_TRUE(rowShown(223, "Wizard 2", lv->scoreBoard[0], lv->wizards[1].robeColor));
        TearDown();
        lv = nullptr;
    }
    // Score outranks kills for teams too: 3 points with no kills beat 1 point with 9.
    play(captureTheFlag, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {3, 0, 0, 0}, {1, 9, 0, 0});
    EXPECT_EQ(lv->teamBoard[0].who, 0);
    EXPECT_TRUE(heardWinner());
    TearDown();
    lv = nullptr;
    play(captureTheFlag, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}}, {3, 0, 0, 0}, {1, 9, 0, 0});
    EXPECT_TRUE(heardLoser());
}

TEST_F(EndWindowTest, ATeamGameOfOneShowsTeamTwoInGrey) {
    play(teamChickenFight, 0, {{2, 2, 0, 0}}, {2, 2, 0, 0}, {0, 0, 0, 0});
    EXPECT_TRUE(rowShown(203, "Team 1", lv->teamBoard[0], lv->wizards[0].robeColor));
    // There is no wizard 1 whose robe could colour this row, hence the fixed grey.
    EXPECT_TRUE(rowShown(213, "Team 2", lv->teamBoard[1], 0x808080));
    EXPECT_TRUE(rowShown(223, "Wizard 1", lv->scoreBoard[0], lv->wizards[0].robeColor));
    EXPECT_TRUE(blankAt(unstretchedBuffer, 256, 233, 513, 565 - 233, 0));
    EXPECT_TRUE(heardWinner());
}

TEST_F(EndWindowTest, ThirtyTwoWizardsEndAboveTheContinueLine) {
    std::vector<Final> finals;
    // Score and kills repeat together every 21 wizards, so 0 and 21 tie on both and the index has
    // to decide.
    for (int i = 0; i < maxPlayers; ++i) finals.push_back({i % 7, i % 3, i % 5, i % 2});
    play(captureTheFlag, 5, finals, {10, 0, 0, 0}, {9, 0, 0, 0});
    const ScoreRow& last = lv->scoreBoard[31];
    // Rows are 10 pixels apart and wizards start at 223 below two team rows, so the 32nd sits at
    // 223 + 31 * 10 = 533.
    EXPECT_TRUE(rowShown(533, lv->wizards[last.who].name, last, lv->wizards[last.who].robeColor));
    EXPECT_TRUE(blankAt(unstretchedBuffer, 256, 541, 513, 24, 0));
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 257, 565, "Press C to Continue", whiteInt, 0));
    for (int k = 1; k < maxPlayers; ++k) {
        const ScoreRow& a = lv->scoreBoard[k - 1];
        const ScoreRow& b = lv->scoreBoard[k];
        EXPECT_TRUE(a.score > b.score || (a.score == b.score && (a.kills > b.kills || (a.kills == b.kills && a.who < b.who))));
    }
    EXPECT_TRUE(heardLoser());  // wizard 5 plays for team 2, one point short
}

TEST_F(EndWindowTest, TheTableSitsInItsBlackRectangleOverTheLastFrame) {
    std::vector<Final> finals = {{1, 0, 0, 0}, {0, 0, 0, 0}};
    build(flatMap(8, 6, 1), 2, chickenFight, 0);
    // The percent signs must come out as plain text, not be taken as a printf format. The name has
    // to be set between build() and endWindow(), which play() leaves no room for.
    std::strcpy(lv->wizards[1].name, "%s%n 100%");
    lv->scoreBoard[1] = ScoreRow{1, 0, 0, 0, 0};
    lv->scoreBoard[0] = ScoreRow{0, 1, 0, 0, 0};
    lv->endWindow();
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 257, 193, "PLAYER", whiteInt, 0));
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 441, 193, "SCORE", whiteInt, 0));
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 505, 193, "KILLS", whiteInt, 0));
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 569, 193, "DEATHS", whiteInt, 0));
    EXPECT_TRUE(textShownAt(unstretchedBuffer, 633, 193, "SUICIDES", whiteInt, 0));
    EXPECT_TRUE(rowShown(213, "%s%n 100%", lv->scoreBoard[1], lv->wizards[1].robeColor));
    // The rectangle includes both its corners, (256, 192) and (768, 576); one pixel further out
    // the background must remain.
    for (int x : {255, 769}) EXPECT_EQ(pixel(unstretchedBuffer, x, 300), 0x204060);
    for (int y : {191, 577}) EXPECT_EQ(pixel(unstretchedBuffer, 300, y), 0x204060);
    EXPECT_EQ(pixel(unstretchedBuffer, 768, 576), 0);
    EXPECT_EQ(pixel(unstretchedBuffer, 256, 192), 0);
    EXPECT_EQ(differingPixels(standIn.target, unstretchedBuffer), 0);  // shown
    EXPECT_TRUE(heardWinner());
}

}  // namespace

// The event pass (sounds, score changes, messages) and the flag beacons.
#include <climits>
#include <cmath>

#include "sim/GameTypes.h"
#include "sim/Geometry.h"
#include "tests/view/FrameTestSupport.h"
#include "view/FrameRules.h"

namespace {

// A chicken fight of five wizards with number 2 as the local one. The recorder is a member, so it
// stands in for the sample player before SetUp runs and until after TearDown has freed the view;
// nothing drawn by these tests reaches the sound card.
class EventPassTest : public SampleViewTest {
protected:
    void SetUp() override {
        build(flatMap(8, 6, 1), 5, chickenFight, 2);
        // Must follow build, since standOn writes into the view that build makes.
        standOn(6, 4);
    }
    SampleRecorder sounds;
};

struct SoundCase {
    // Offset of the sound from the local wizard, in map pixels.
    int dx, dy;
    // Puts the event at y 0 of the map itself, and dy is then ignored.
    bool absoluteYZero;
    bool heard;
};

TEST_F(EventPassTest, SoundsAreHeardInsideTheBoxOrEverywhereWhenYIsZero) {
    // The pairs straddle the limits: 427 across is heard and 428 is not, 343 down is heard and 344
    // up is not. With a y of 0 the distance no longer counts, so even 99999 to the left plays.
    const SoundCase cases[] = {
        {427, 0, false, true},   {428, 0, false, false},  {-427, 343, false, true}, {-428, 0, false, false},
        {0, 343, false, true},   {0, -344, false, false}, {5000, 0, true, true},    {-99999, 0, true, true},
    };
    // The box lies around the wizard, so turning the view must not change what is heard.
    for (bool flipped : {false, true}) {
        for (const SoundCase& k : cases) {
            SCOPED_TRACE(::testing::Message() << k.dx << "," << k.dy << (flipped ? " flipped" : ""));
            lv->me.flipped = flipped;
            sounds.played.clear();
            // pushEvent appends at eventQueueSize, so the reset puts this case's event in slot 0,
            // whatever the earlier cases left in the queue.
            lv->eventQueueSize = 0;
            const int y = k.absoluteYZero ? 0 : lv->me.y + k.dy;
            pushEvent(eventEntry('s', soundChicken, lv->me.x + k.dx, y));
            lv->drawQueues();
            if (k.heard) {
                // An assertion that stops the test, because the next line reads element 0.
                ASSERT_EQ(sounds.played.size(), 1u);
                EXPECT_EQ(sounds.played[0], lv->sounds.chicken);
            } else {
                EXPECT_TRUE(sounds.played.empty());
            }
        }
    }
}

TEST_F(EventPassTest, EverySoundIdPlaysItsOwnSampleAndOthersNone) {
    // The loop runs one past each end of the valid ids: soundCount + 2 events go in, and the ids
    // -1 and soundCount must add nothing.
    for (int id = -1; id <= soundCount; ++id) pushEvent(eventEntry('s', id, lv->me.x, lv->me.y));
    // Extreme numbers in both fields must be passed over as well, without a lookup by the id.
    pushEvent(eventEntry('s', INT_MIN, lv->me.x, INT_MAX));
    lv->drawQueues();
    ASSERT_EQ(sounds.played.size(), static_cast<size_t>(soundCount));
    // The position in this list is the sound's id. Should soundCount grow without a new entry
    // here, the last pointers would be null and fail to match the samples played.
    SAMPLE* inOrder[soundCount] = {lv->sounds.whee,       lv->sounds.hup,     lv->sounds.oof,   lv->sounds.waaa,
                                   lv->sounds.spellCast,  lv->sounds.spellHit, lv->sounds.chicken, lv->sounds.capture,
                                   lv->sounds.flagReturn, lv->sounds.winner,  lv->sounds.power, lv->sounds.scoreSound,
                                   lv->sounds.nooo};
    for (int id = 0; id < soundCount; ++id) EXPECT_EQ(sounds.played[id], inOrder[id]) << id;
}

// Reduces a board to the numbers in its first n rows, so that one comparison checks the whole
// order. The board must have at least n rows.
std::vector<int> order(const ScoreRow* rows, int n) {
    std::vector<int> who;
    for (int i = 0; i < n; ++i) who.push_back(rows[i].who);
    return who;
}

TEST_F(EventPassTest, ScoreChangesApplyInOrderEachFollowedByAStableSort) {
    lv->scoreChanged = false;
    // The last argument is the new score. From the order 0 1 2 3 4 with no points, wizard 3's 2
    // gives 3 0 1 2 4, then wizard 1's 2 gives 3 1 0 2 4.
    pushEvent(eventEntry('c', 3, 0, 2));
    pushEvent(eventEntry('c', 1, 0, 2));  // equal to wizard 3's: 3 stays ahead
    lv->drawQueues();
    EXPECT_TRUE(lv->scoreChanged);
    EXPECT_EQ(order(lv->scoreBoard, 5), (std::vector<int>{3, 1, 0, 2, 4}));
    EXPECT_EQ(lv->scoreBoard[0].score, 2);
    EXPECT_EQ(lv->scoreBoard[1].score, 2);
    EXPECT_EQ(lv->myRank, 3);  // wizard 2, the local one

    lv->eventQueueSize = 0;
    // Wizard 2's 5 gives 2 3 1 0 4; wizard 3 then falls from 2 to 1, behind wizard 1, which gives
    // 2 1 3 0 4. Were scores added instead of set, wizard 3 would have 3 and stay second.
    pushEvent(eventEntry('c', 2, 0, 5));
    pushEvent(eventEntry('c', 3, 0, 1));
    lv->drawQueues();
    EXPECT_EQ(order(lv->scoreBoard, 5), (std::vector<int>{2, 1, 3, 0, 4}));
    EXPECT_EQ(lv->myRank, 0);

    // A change for nobody still marks the panel and keeps every row.
    lv->scoreChanged = false;
    lv->eventQueueSize = 0;
    pushEvent(eventEntry('c', 17, 0, 9));
    pushEvent(eventEntry('c', -1, 0, 9));
    lv->drawQueues();
    EXPECT_TRUE(lv->scoreChanged);
    EXPECT_EQ(order(lv->scoreBoard, 5), (std::vector<int>{2, 1, 3, 0, 4}));
    // The top row still has its 5, so neither 9 was written to a row that happened to be at hand.
    EXPECT_EQ(lv->scoreBoard[0].score, 5);
}

TEST_F(EventPassTest, TeamScoresKeepTheLeadingTeamFirst) {
    lv->gameType = teamChickenFight;
    // A value no team change should produce, so the check at the end shows that the rank is left
    // alone in a team game.
    lv->myRank = 2;
    // In a team game the number in a score change is a team, not a wizard: team 1 leads 1 to 0
    // after this.
    pushEvent(eventEntry('c', 1, 0, 1));
    lv->drawQueues();
    EXPECT_EQ(order(lv->teamBoard, 2), (std::vector<int>{1, 0}));
    lv->eventQueueSize = 0;
    pushEvent(eventEntry('c', 0, 0, 1));  // level again: the leader stays first
    lv->drawQueues();
    EXPECT_EQ(order(lv->teamBoard, 2), (std::vector<int>{1, 0}));
    lv->eventQueueSize = 0;
    pushEvent(eventEntry('c', 0, 0, 2));
    lv->drawQueues();
    EXPECT_EQ(order(lv->teamBoard, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(lv->myRank, 2);
    // Wizards 0 and 1 exist too, so a team change applied to the wrong board would show up here.
    EXPECT_EQ(order(lv->scoreBoard, 5), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(EventPassTest, AFifthMessagePushesOutTheOldest) {
    lv->messagesChanged = false;
    // Message k names actor k % 5 and other (k + 1) % 5, so the three fields differ from line to
    // line and a shift that moved only some of them would be noticed. The fifth carries text 5,
    // actor 0 and other 1.
    for (int k = 1; k <= 5; ++k) pushEvent(eventEntry('g', k % 5, 0, (k + 1) % 5, k));
    lv->drawQueues();
    EXPECT_TRUE(lv->messagesChanged);
    // With texts 1 to 5 sent, the four places hold 2 to 5, oldest first: place 0 has text 2 with
    // actor 2 and other 3.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lv->messages[k].message, k + 2);
        EXPECT_EQ(lv->messages[k].actor, (k + 2) % 5);
        EXPECT_EQ(lv->messages[k].other, (k + 3) % 5);
    }
}

TEST_F(EventPassTest, MessagesNamingNoWizardAndUnknownTagsArePassedOver) {
    lv->messagesChanged = false;
    // There are five wizards, so 5 is the first number that names nobody. Text 1 is a valid one,
    // which leaves the names as the reason to drop these messages.
    pushEvent(eventEntry('g', 5, 0, 0, 1));
    pushEvent(eventEntry('g', 0, 0, 5, 1));
    pushEvent(eventEntry('g', -1, 0, 0, 1));
    pushEvent(eventEntry('g', 1, 0, INT_MIN, 1));
    pushEvent(eventEntry('w', 1, 0, 0, 1));
    pushEvent(eventEntry('\0', 1, 0, 0, 1));
    lv->drawQueues();
    EXPECT_FALSE(lv->messagesChanged);
    for (const MessageLine& m : lv->messages) EXPECT_EQ(m.message, 0);
}

// Beacon geometry.
struct BeaconCase {
    // Offset from the local wizard to the flag, in map pixels; a flipped view reverses both.
    int dx, dy;
    bool flipped;
    // Where the beacon belongs in the play view, whose middle is (512, 364).
    int x, y;
    // Allegro's fixed-point angle with 256 units to the full turn, so itofix(64) is a quarter
    // turn.
    fixed angle;
};

TEST(BeaconPlacement, HangingOverAFlagInViewOrPinnedToTheEdge) {
    const int h = 2, z = -6;
    // A flag up to 491 across and 333 up still has its beacon hanging 60 above it, at 364 - 32 - 6
    // - 60 = 266 when dy is 0; at dy -333 that is -67, above the view, and still not pinned. From
    // 492 or -334 on, the beacon sits where the line from the middle to the flag meets the edge.
    // For (1000, 500) that is 512 * 500 / 1000 = 256 below the middle of the right edge; for
    // (-300, 800) it is 364 * 300 / 800 = 136.5, cut to 136, left of the middle.
    const BeaconCase cases[] = {
        {491, 0, false, 1003, 364 - 32 - 6 - 60, itofix(64)},
        {491, 0, true, 21, 364 - 32 - 6 - 60, itofix(64)},
        {0, -333, false, 512, 364 - 333 - 98, itofix(64)},
        {492, 0, false, 1024, 364, 0},
        {492, 0, true, 0, 364, radian2Fixed(pi)},
        {-492, 0, false, 0, 364, radian2Fixed(pi)},
        {0, -400, false, 512, 0, radian2Fixed(static_cast<float>(std::atan2(-400.0, 0.0)))},
        {0, -334, true, 512, 728, radian2Fixed(static_cast<float>(std::atan2(-334.0, 0.0)) + pi)},
        {0, 5000, false, 512, 728, radian2Fixed(static_cast<float>(std::atan2(5000.0, 0.0)))},
        {1000, 500, false, 1024, 364 + 256, radian2Fixed(static_cast<float>(std::atan2(500.0, 1000.0)))},
        {512, 364, false, 1024, 728, radian2Fixed(rightCorners)},  // the corner itself: a side edge
        {-300, 800, false, 512 - 136, 728, radian2Fixed(static_cast<float>(std::atan2(800.0, -300.0)))},
    };
    for (const BeaconCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.dx << "," << k.dy << (k.flipped ? " flipped" : ""));
        BeaconPlacement b{};
        ASSERT_TRUE(placeBeacon(k.dx, k.dy, h, z, k.flipped, &b));
        EXPECT_EQ(b.x, k.x);
        EXPECT_EQ(b.y, k.y);
        EXPECT_EQ(b.angle, k.angle);
    }
    EXPECT_EQ(radian2Fixed(pi), itofix(128));
    BeaconPlacement b{};
    // The largest offsets must not overflow on the way to the edge; the exact place does not
    // matter, just that it lies on the view.
    EXPECT_TRUE(placeBeacon(INT_MAX, INT_MIN, 0, 0, false, &b));
    EXPECT_TRUE(b.x >= 0 && b.x <= 1024 && b.y >= 0 && b.y <= 728);
    EXPECT_FALSE(placeBeacon(0, 0, INT_MIN, INT_MAX, false, &b));  // hanging out of all reach
}

// Capture the flag for two wizards, the local one being number 1, with a flag on either side far
// enough away for both beacons to be pinned.
class BeaconDrawTest : public SampleViewTest {
protected:
    void SetUp() override {
        build(flatMap(8, 6, 1), 2, captureTheFlag, 1);
        standOn(6, 4);
        for (ClientFlag& f : lv->flags) {
            // 600 is beyond the 491 that counts as in view, so the beacon goes to the side edge at
            // the wizard's own height.
            f.x = lv->me.x + 600;  // team 0's: off to the right
            f.y = lv->me.y;
            f.height = 1;
            f.z = 0;
        }
        lv->flags[1].x = lv->me.x - 600;  // team 1's: off to the left
    }
    // Looks for any pixel within 60 across and 20 down of the point that differs from the picture
    // saved before the sprites. drawFrame must have run first, as it makes that picture.
    bool changedNear(int x, int y) {
        for (int j = y - 20; j <= y + 20; ++j)
            for (int i = x - 60; i <= x + 60; ++i)
                if (i >= 0 && j >= 0 && i < 1024 && j < 728 && pixel(lv->playView, i, j) != pixel(before, i, j))
                    return true;
        return false;
    }
};

TEST_F(BeaconDrawTest, OnlyCaptureTheFlagDrawsBeaconsOnTheEdgesTowardTheFlags) {
    for (int type : {chickenFight, teamChickenFight, captureTheFlag}) {
        lv->gameType = type;
        for (bool flipped : {false, true}) {
            lv->me.flipped = flipped;
            // Comes after the game type and the flip are set and before drawQueues, so that the
            // saved picture differs from the final one by the drawn queues alone.
            drawFrame();
            lv->drawQueues();
            const bool drawn = type == captureTheFlag;
            // Flipping swaps the two flags' sides, and since there is one on each side, both edges
            // show a beacon either way.
            EXPECT_EQ(changedNear(1010, 364), drawn) << type << flipped;
            EXPECT_EQ(changedNear(14, 364), drawn) << type << flipped;
            EXPECT_EQ(differingPixels(lv->playView, before) > 0, drawn);
        }
    }
}

TEST_F(BeaconDrawTest, TheEnemyFlagsBeaconLiesOverTheOwnTeamsOne) {
    // The local wizard (index 1) plays for team 1; both flags off to the right at one place.
    lv->gameType = captureTheFlag;
    lv->flags[1].x = lv->flags[0].x;
    ASSERT_NE(lv->wizards[0].robeColor, lv->wizards[1].robeColor);
    drawFrame();
    lv->drawQueues();
    // A copy is needed because the next drawFrame draws over the play view.
    BITMAP* both = copyOf(lv->playView);
    // The same frame with only the enemy's (team 0's) beacon there.
    lv->flags[1].x = lv->me.x - 600;
    drawFrame();
    lv->drawQueues();
    int differing = 0;
    // The box covers the right edge around the middle row, where both beacons lay. No difference
    // means that nothing of the own team's beacon showed past the enemy's.
    for (int j = 344; j <= 384; ++j)
        for (int i = 950; i < 1024; ++i) differing += pixel(both, i, j) != pixel(lv->playView, i, j);
    EXPECT_EQ(differing, 0);
    destroy_bitmap(both);
}

TEST_F(BeaconDrawTest, BeaconsOverTheTopEdgeShowAsOnATallerView) {
    // Both flags hang high above the local wizard (index 1, team 1); what the
    // view shows must be the foot of the two beacons drawn, own team's first,
    // on a view 100 pixels taller.
    lv->gameType = captureTheFlag;
    const int enemy = 0, own = 1;
    // With one level of height the beacon hangs at 364 + dy - 16 - 60: dy -280 gives 8, partly in
    // view, while -300 gives -12 and -333 gives -45, above the top edge.
    const struct {
        int dx, dy;
    } cases[] = {{0, -280}, {0, -300}, {-491, -333}, {300, -333}};
    for (const auto& k : cases) {
        for (bool flipped : {false, true}) {
            SCOPED_TRACE(::testing::Message() << k.dx << "," << k.dy << (flipped ? " flipped" : ""));
            // Reversing the offset cancels the flip, so the beacon belongs at the same place of
            // the view in both passes.
            const int sign = flipped ? -1 : 1;
            for (ClientFlag& f : lv->flags) {
                f.x = lv->me.x + sign * k.dx;
                f.y = lv->me.y + sign * k.dy;
            }
            lv->me.flipped = flipped;
            drawFrame();
            lv->drawQueues();
            BeaconPlacement b{};
            ASSERT_TRUE(placeBeacon(sign * k.dx, sign * k.dy, 1, 0, flipped, &b));
            EXPECT_LT(b.y, 10);
            BITMAP* tall = create_bitmap(1024, 828);
            clear_to_color(tall, 0);
            // The frame goes 100 rows down, so row j of the play view is row j + 100 here.
            blit(before, tall, 0, 0, 0, 100, 1024, 728);
            // The sprite's point (57, 19) lands on the placement. Even at y -45 that is row 55 of
            // the taller picture, inside it, so this drawing does not depend on how a pivot above
            // the top is treated.
            for (int t : {own, enemy}) pivot_sprite(tall, lv->flags[t].beacon, b.x, b.y + 100, 57, 19, b.angle);
            int differing = 0, shown = 0;
            for (int j = 0; j < 728; ++j) {
                for (int i = 0; i < 1024; ++i) {
                    differing += pixel(tall, i, j + 100) != pixel(lv->playView, i, j);
                    shown += pixel(before, i, j) != pixel(lv->playView, i, j);
                }
            }
            EXPECT_EQ(differing, 0);
            // With the pivot above the top edge nothing of the beacon reaches the view, so the
            // equality must hold for an unchanged picture too.
            EXPECT_EQ(shown > 0, b.y >= 0);
            destroy_bitmap(tall);
        }
    }
}

}  // namespace

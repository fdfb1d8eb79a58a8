// The sprite pass: where each kind lands, which frame it shows, what hides it.
#include <climits>

#include "sim/GameTypes.h"
#include "tests/view/FrameTestSupport.h"

namespace {

constexpr int mapW = 8;
constexpr int mapH = 8;
constexpr int meCol = 6;  // bordered map: 12 x 10 tiles
constexpr int meRow = 5;

// The play view as it must look: `before` with `sprite` drawn where it is
// neither the mask colour nor pure white, minus the pixels `hidden` says.
BITMAP* expectedView(BITMAP* before, BITMAP* sprite, int x0, int y0, BITMAP* hidden = nullptr) {
    BITMAP* e = copyOf(before);
    for (int i = 0; i < sprite->w; ++i) {
        for (int j = 0; j < sprite->h; ++j) {
            const int p = _getpixel32(sprite, i, j);
            if (p == pinkInt || p == whiteInt) continue;
            if (hidden != nullptr && _getpixel32(hidden, i, j) != 0) continue;
            putpixel(e, x0 + i, y0 + j, p);
        }
    }
    return e;
}

int countNot(BITMAP* b, int value) {
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (_getpixel32(b, x, y) != value) ++n;
    return n;
}

class DrawQueuesTest : public SampleViewTest {
protected:
    void SetUp() override {
        build(flatMap(mapW, mapH, 2), 4, captureTheFlag, 0);
        standOn(meCol, meRow);
        lv->flags[0].x = lv->flags[1].x = lv->me.x;  // beacons hang over the local wizard's
        lv->flags[0].y = lv->flags[1].y = lv->me.y;  // head, out of the way
        lv->gameType = chickenFight;
    }

    // The scratch corner of an entry in the play view.
    int viewX(const QueueEntry& e, int ax) const {
        return (lv->me.flipped ? lv->me.x - e.x : e.x - lv->me.x) + 512 - ax;
    }
    int viewY(const QueueEntry& e, int z, int ay) const {
        return (lv->me.flipped ? lv->me.y - e.y : e.y - lv->me.y) + 364 - 16 * e.height + z - ay;
    }

    // Draws one entry over a fresh frame and compares with the expectation.
    void expectOnly(const QueueEntry& e, BITMAP* sprite, int x0, int y0, BITMAP* hidden = nullptr) {
        drawFrame();
        lv->drawQueueSize = 0;
        push(e);
        lv->drawQueues();
        BITMAP* expected = expectedView(before, sprite, x0, y0, hidden);
        EXPECT_EQ(differingPixels(lv->playView, expected), 0);
        EXPECT_GT(differingPixels(lv->playView, before), 0);
        destroy_bitmap(expected);
    }

    BITMAP* frameOf(int wizard, int col, int row) { return lv->wizards[wizard].frames[col * 9 + row]; }
};

TEST_F(DrawQueuesTest, EachKindSitsOnItsAnchorInBothViews) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "normal");
        lv->me.flipped = flipped;
        QueueEntry w = entryOnTile(*lv, 'w', 1, 7, 3);
        w.facing = 2;
        w.z = -5;
        expectOnly(w, frameOf(1, 0, flipped ? 6 : 2), viewX(w, 20), viewY(w, -5, 48));

        QueueEntry m = entryOnTile(*lv, 'm', 2, 4, 4);
        m.z = -10;
        m.facing = flipped ? 99 : 0;
        m.flippedAngle = flipped ? 0 : 99;  // each view turns by its own angle
        BITMAP* bolt = create_bitmap_ex(32, 55, 55);
        clear_to_color(bolt, pinkInt);
        draw_sprite(bolt, lv->wizards[2].magicSprite, 0, 17);  // unturned: (27, 10) onto (27, 27)
        expectOnly(m, bolt, viewX(m, 27), viewY(m, -10, 27));
        destroy_bitmap(bolt);

        QueueEntry f = entryOnTile(*lv, 'f', 1, 5, 6);
        f.z = -30;  // lying things stand on the ground
        expectOnly(f, lv->flags[1].flag, viewX(f, 20), viewY(f, 0, 57));

        QueueEntry p = entryOnTile(*lv, 'p', 3, 8, 6);
        p.z = -30;
        expectOnly(p, lv->powerupFrames[3], viewX(p, 17), viewY(p, 0, 17));

        // Half over the view's edge: the part inside shows.
        QueueEntry edge = entryOnTile(*lv, 'p', 4, 8, 6);
        edge.x = flipped ? lv->me.x + 512 : lv->me.x - 512;
        expectOnly(edge, lv->powerupFrames[4], viewX(edge, 17), viewY(edge, 0, 17));
        EXPECT_EQ(viewX(edge, 17), -17);
    }
}

struct FramePick {
    int facing, frame, fire;
    bool flipped;
    int col, row;
};

TEST_F(DrawQueuesTest, FrameColumnAndRowFollowPoseFacingAndView) {
    const FramePick picks[] = {
        {1, 3, 0, false, 1, 1},  // the walk's fourth step repeats the second
        {2, 2, 1, false, 5, 2},  // casting columns 3..5
        {1, 0, 0, true, 0, 5},   // the facing turns half a circle with the view
        {6, 1, 1, true, 4, 2},
        {8, 0, 0, false, 0, 8},  // chicken: row 8, pose from fire
        {8, 3, 1, false, 4, 8},
        {8, 0, 0, true, 3, 8},   // and the other pose in the turned view
        {8, 2, 1, true, 2, 8},
    };
    for (const FramePick& k : picks) {
        SCOPED_TRACE(::testing::Message() << "facing " << k.facing << " frame " << k.frame << " fire " << k.fire
                                          << (k.flipped ? " flipped" : ""));
        lv->me.flipped = k.flipped;
        QueueEntry w = entryOnTile(*lv, 'w', 3, 5, 4);
        w.facing = k.facing;
        w.frame = k.frame;
        w.fire = k.fire;
        expectOnly(w, frameOf(3, k.col, k.row), viewX(w, 20), viewY(w, 0, 48));
    }
}

TEST_F(DrawQueuesTest, GlowOfTheHitterAlternatesByHitTimer) {
    for (int timer : {8, 9}) {
        QueueEntry w = entryOnTile(*lv, 'w', 1, 7, 5);
        w.hitBy = 3;
        w.hitTimer = timer;
        BITMAP* scratch = create_bitmap_ex(32, 40, 60);
        blit(lv->wizards[3].hitFrames[timer % 2], scratch, 0, 0, 0, 0, 40, 60);
        draw_sprite(scratch, frameOf(1, 0, 0), 0, 0);
        expectOnly(w, scratch, viewX(w, 20), viewY(w, 0, 48));
        destroy_bitmap(scratch);
    }
    QueueEntry plain = entryOnTile(*lv, 'w', 1, 7, 5);
    expectOnly(plain, frameOf(1, 0, 0), viewX(plain, 20), viewY(plain, 0, 48));
}

TEST_F(DrawQueuesTest, PureWhiteSpritePixelsAreNeverDrawn) {
    BITMAP* f = frameOf(1, 0, 0);
    _putpixel32(f, 20, 30, whiteInt);  // inside the robe
    _putpixel32(lv->powerupFrames[0], 17, 17, whiteInt);
    QueueEntry w = entryOnTile(*lv, 'w', 1, 7, 5);
    expectOnly(w, f, viewX(w, 20), viewY(w, 0, 48));
    EXPECT_EQ(pixel(lv->playView, viewX(w, 20) + 20, viewY(w, 0, 48) + 30),
              pixel(before, viewX(w, 20) + 20, viewY(w, 0, 48) + 30));
    QueueEntry p = entryOnTile(*lv, 'p', 0, 4, 6);
    expectOnly(p, lv->powerupFrames[0], viewX(p, 17), viewY(p, 0, 17));
}

TEST_F(DrawQueuesTest, TheFlippedViewDrawsTheQueueLastToFirst) {
    for (bool flipped : {false, true}) {
        lv->me.flipped = flipped;
        drawFrame();
        lv->drawQueueSize = 0;
        push(entryOnTile(*lv, 'p', 1, 7, 4));
        push(entryOnTile(*lv, 'p', 2, 7, 4));  // same place: the one drawn last shows
        lv->drawQueues();
        const QueueEntry& e = lv->drawQueue[0];
        const int shown = flipped ? 1 : 2;
        EXPECT_EQ(pixel(lv->playView, viewX(e, 17) + 17, viewY(e, 0, 17) + 17),
                  pixel(lv->powerupFrames[shown], 17, 17));
    }
}

TEST_F(DrawQueuesTest, ACarriedFlagShowsNothingOfItself) {
    drawFrame();
    QueueEntry f = entryOnTile(*lv, 'f', 0, 7, 4);
    f.carrier = 2;
    push(f);
    lv->drawQueues();
    EXPECT_EQ(differingPixels(lv->playView, before), 0);
}

// Occlusion, against bricks placed the way the terrain was built.
class OcclusionTest : public SampleViewTest {};

struct FrontTile {
    int column;      // the wizard's column: even columns sit half a row above odd ones
    int dc, dr;      // the tall tile relative to the wizard
    int level;       // its level
    bool flipped;
    bool front;      // the tile lies nearer the viewer than the wizard
    bool hides;
};

TEST_F(OcclusionTest, NearerHigherBricksCutTheSpriteExactly) {
    const FrontTile cases[] = {
        {6, 0, 1, 5, false, true, true},     // the tile straight in front
        {7, 0, 1, 5, false, true, true},
        {6, 0, 1, 2, false, true, false},    // no higher than the wizard: hides nothing
        {6, 0, -1, 5, false, false, false},  // behind him
        {6, 0, -1, 5, true, true, true},     // behind, so in front once the view is turned
        {7, 0, -1, 5, true, true, true},
        {6, 1, 0, 5, false, true, true},     // the next column, half a row lower
        {6, -1, -1, 5, false, false, false}, // the next column, half a row higher
        {7, 1, 1, 5, false, true, true},
        {7, -1, 0, 5, false, false, false},
        {7, 1, 0, 5, true, true, true},      // turned, the odd column becomes even
        {6, 0, 2, 7, false, true, true},     // two rows nearer, tall enough to reach up
        {6, 0, 2, 5, false, true, false},    // two rows nearer, too low to reach him
    };
    for (const FrontTile& k : cases) {
        {
            const int wizCol = k.column;
            SCOPED_TRACE(::testing::Message() << "column " << wizCol << " tile " << k.dc << "," << k.dr << " level "
                                              << k.level << (k.flipped ? " flipped" : ""));
            const int wizRow = 4;
            SampleMap m = flatMap(mapW, mapH, 2);
            const int tc = wizCol + k.dc, tr = wizRow + k.dr;
            m.levels[(tr - 1) * mapW + (tc - 2)] = k.level;
            build(m, 2, chickenFight, 0);
            standOn(meCol, 7);
            lv->me.flipped = k.flipped;
            drawFrame();
            QueueEntry w = entryOnTile(*lv, 'w', 1, wizCol, wizRow);
            w.z = -4;
            push(w);
            lv->drawQueues();

            // Bricks of levels 3..level of the tall tile, in terrain pixels of this view.
            BITMAP* brick = makeSampleBrick();
            BITMAP* bricks = create_bitmap_ex(32, lv->terrain[0]->w, lv->terrain[0]->h);
            clear_to_color(bricks, pinkInt);
            const int W = lv->heightMap[0]->w, H = lv->heightMap[0]->h;
            const int c = k.flipped ? W - 1 - tc : tc, r = k.flipped ? H - 1 - tr : tr;
            // Only a tile in front of him may cut him; one behind is drawn under him.
            for (int L = 3; k.front && L <= k.level; ++L) draw_sprite(bricks, brick, 34 * c + 511, 36 * r + 18 * (c % 2) - 16 * L + 363);
            const int X = k.flipped ? lv->mirrorX - w.x - 1 : w.x;
            const int Y = k.flipped ? lv->mirrorY - w.y - 1 : w.y;
            BITMAP* hidden = create_bitmap_ex(32, 40, 60);
            for (int i = 0; i < 40; ++i)
                for (int j = 0; j < 60; ++j)
                    _putpixel32(hidden, i, j,
                                getpixel(bricks, X - 20 + i + 512, Y - 32 - 4 - 48 + j + 364) != pinkInt ? 1 : 0);
            const int hiddenCount = countNot(hidden, 0);
            BITMAP* frame = lv->wizards[1].frames[k.flipped ? 4 : 0];
            int spriteHidden = 0;
            for (int i = 0; i < 40; ++i)
                for (int j = 0; j < 60; ++j)
                    if (_getpixel32(hidden, i, j) != 0 && _getpixel32(frame, i, j) != pinkInt) ++spriteHidden;
            EXPECT_EQ(spriteHidden > 0, k.hides) << hiddenCount;

            const int vx = (k.flipped ? lv->me.x - w.x : w.x - lv->me.x) + 492;
            const int vy = (k.flipped ? lv->me.y - w.y : w.y - lv->me.y) - 32 - 4 + 316;
            BITMAP* expected = expectedView(before, frame, vx, vy, hidden);
            EXPECT_EQ(differingPixels(lv->playView, expected), 0);
            destroy_bitmap(expected);
            destroy_bitmap(hidden);
            destroy_bitmap(bricks);
            destroy_bitmap(brick);
            TearDown();
            before = nullptr;
            lv = nullptr;
        }
    }
}

// Invisible wizards: a shimmer of the terrain behind them for everybody else.
class InvisibilityTest : public SampleViewTest {
protected:
    void SetUp() override {
        SampleMap m = flatMap(mapW, mapH, 2);
        for (int r = 3; r < mapH; ++r)
            for (int c = 0; c < 5; ++c) m.levels[r * mapW + c] = 0;  // a wide hole to the void
        build(m, 3, chickenFight, 0);
        standOn(meCol, meRow);
    }
};

TEST_F(InvisibilityTest, OverTheVoidARemoteWizardVanishesAndTheLocalOneStays) {
    QueueEntry ghost = entryOnTile(*lv, 'w', 1, 4, 7);
    ASSERT_EQ(ghost.height, 0);
    ghost.invisible = 1;
    drawFrame();
    push(ghost);
    lv->drawQueues();
    EXPECT_EQ(differingPixels(lv->playView, before), 0);

    QueueEntry mine = ghost;
    mine.index = 0;
    drawFrame();
    lv->drawQueueSize = 0;
    push(mine);
    lv->drawQueues();
    BITMAP* expected = expectedView(before, lv->wizards[0].frames[0], mine.x - lv->me.x + 492, mine.y - lv->me.y + 316);
    EXPECT_EQ(differingPixels(lv->playView, expected), 0);
    destroy_bitmap(expected);
}

TEST_F(InvisibilityTest, InFrontOfBricksHeShowsTheTerrainShifted) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "normal");
        lv->me.flipped = flipped;
        QueueEntry ghost = entryOnTile(*lv, 'w', 2, 8, 5);
        ghost.invisible = 1;
        ghost.z = -3;
        drawFrame();
        lv->drawQueueSize = 0;
        push(ghost);
        lv->drawQueues();
        BITMAP* frame = lv->wizards[2].frames[flipped ? 4 : 0];
        BITMAP* terrain = lv->terrain[flipped ? 1 : 0];
        const int X = flipped ? lv->mirrorX - ghost.x - 1 : ghost.x;
        const int Y = flipped ? lv->mirrorY - ghost.y - 1 : ghost.y;
        const int vx = (flipped ? lv->me.x - ghost.x : ghost.x - lv->me.x) + 492;
        const int vy = (flipped ? lv->me.y - ghost.y : ghost.y - lv->me.y) - 32 - 3 + 316;
        int shimmering = 0;
        for (int i = 0; i < 40; ++i) {
            for (int j = 0; j < 60; ++j) {
                if (_getpixel32(frame, i, j) == pinkInt) {
                    EXPECT_EQ(pixel(lv->playView, vx + i, vy + j), pixel(before, vx + i, vy + j));
                    continue;
                }
                const int t = _getpixel32(terrain, X + 494 + i, Y - 32 - 3 + 319 + j);
                const int want = t == pinkInt || t == whiteInt ? pixel(before, vx + i, vy + j) : t;
                EXPECT_EQ(pixel(lv->playView, vx + i, vy + j), want) << i << "," << j;
                if (t != pinkInt) ++shimmering;
            }
        }
        EXPECT_GT(shimmering, 100);
    }
}

// Entries from the network that name what does not exist draw nothing.
TEST_F(DrawQueuesTest, EntriesOutsideWhatExistsArePassedOver) {
    auto wizard = [&] {
        QueueEntry w = entryOnTile(*lv, 'w', 1, 7, 4);
        w.facing = 3;
        return w;
    };
    std::vector<QueueEntry> bad;
    for (int index : {-1, 4, 32, INT_MAX}) {
        QueueEntry w = wizard();
        w.index = index;
        bad.push_back(w);
        QueueEntry m = entryOnTile(*lv, 'm', index, 7, 4);
        bad.push_back(m);
    }
    for (int hitBy : {-1, 4, 31, 33}) {
        QueueEntry w = wizard();
        w.hitBy = hitBy;
        bad.push_back(w);
    }
    QueueEntry negativeTimer = wizard();
    negativeTimer.hitBy = 1;
    negativeTimer.hitTimer = -1;
    bad.push_back(negativeTimer);
    for (int facing : {-1, 9, INT_MIN}) {
        QueueEntry w = wizard();
        w.facing = facing;
        bad.push_back(w);
    }
    for (int frame : {-1, 4}) {
        QueueEntry w = wizard();
        w.frame = frame;
        bad.push_back(w);
    }
    for (int fire : {-1, 2}) {
        QueueEntry w = wizard();
        w.fire = fire;
        bad.push_back(w);
        w.facing = 8;
        bad.push_back(w);
    }
    for (int team : {-1, 2}) bad.push_back(entryOnTile(*lv, 'f', team, 7, 4));
    for (int type : {-1, 5, INT_MAX}) bad.push_back(entryOnTile(*lv, 'p', type, 7, 4));
    QueueEntry unknown = wizard();
    unknown.tag = 'x';
    bad.push_back(unknown);
    QueueEntry farAway = wizard();  // positions beyond any map: off the view
    farAway.x = INT_MAX;
    farAway.y = INT_MIN;
    bad.push_back(farAway);
    QueueEntry deep = wizard();
    deep.height = INT_MIN;
    deep.z = INT_MAX;
    bad.push_back(deep);

    for (bool flipped : {false, true}) {
        lv->me.flipped = flipped;
        drawFrame();
        lv->drawQueueSize = 0;
        for (const QueueEntry& e : bad) push(e);
        lv->drawQueues();
        EXPECT_EQ(differingPixels(lv->playView, before), 0);
    }
}

TEST_F(DrawQueuesTest, StrangeTilesAndPositionsStayWithinThePictures) {
    // Tiles and levels that no map has, near the view: drawn, cut by nothing
    // outside the map, and never read or written out of bounds.
    const int tiles[][2] = {{-1, -1}, {-3, 4}, {11, 9}, {12, 10}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    for (bool flipped : {false, true}) {
        lv->me.flipped = flipped;
        drawFrame();
        lv->drawQueueSize = 0;
        for (const auto& t : tiles) {
            for (char tag : {'w', 'm', 'f', 'p'}) {
                QueueEntry e = entryOnTile(*lv, tag, 1, 7, 4);
                e.col = t[0];
                e.row = t[1];
                e.height = -3;
                e.invisible = 1;
                push(e);
            }
        }
        lv->drawQueues();
        EXPECT_GT(differingPixels(lv->playView, before), 0);
    }
    // The local wizard far outside the map: the frame is drawn around nothing.
    lv->me.x = INT_MAX;
    lv->me.y = INT_MIN;
    lv->drawQueueSize = 0;
    push(entryOnTile(*lv, 'w', 2, 7, 4));
    lv->loadPlayerMap();
    lv->drawQueues();
    lv->me.flipped = false;
    lv->loadPlayerMap();
    lv->drawQueues();
}

TEST_F(DrawQueuesTest, QueueSizesBeyondTheCapacityAreBounded) {
    drawFrame();
    for (int i = 0; i < drawQueueCapacity; ++i) lv->drawQueue[i] = entryOnTile(*lv, 'p', i % 5, 7, 4);
    lv->drawQueueSize = INT_MAX;
    lv->eventQueueSize = INT_MAX;
    lv->drawQueues();
    EXPECT_GT(differingPixels(lv->playView, before), 0);
    lv->drawQueueSize = -5;
    lv->eventQueueSize = -5;
    drawFrame();
    lv->drawQueues();
    EXPECT_EQ(differingPixels(lv->playView, before), 0);
}

}  // namespace

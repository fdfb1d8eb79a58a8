/*
 * Checks how botInput turns a bot's state and the level's tick into movement, turn, tilt and fire.
 * A test builds a small world, sets up the bot and its surroundings, sets the tick, and only then
 * calls input(), because the tick decides whether the bot thinks, choosing a target, a path or a
 * wander direction, or acts on what it chose before. Chance is pinned down through rand(): drawsOf
 * counts the values taken, randAfter predicts them, and seedGiving searches for a seed that yields
 * the wanted ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sim/Geometry.h"
#include "tests/sim/BotWorld.h"

using botworld::Node;
using botworld::pathOf;
using botworld::randAfter;
using botworld::World;

namespace {

// The five results of botInput in one value, so that a test can compare them at once. The defaults
// are those of a bot that does nothing, which is why Outputs() serves as the expected value for
// standing still.
struct Outputs {
    int dx = 0, dy = 0, turn = 0, tilt = 0;
    bool fire = false;
    bool operator==(const Outputs& o) const {
        return dx == o.dx && dy == o.dy && turn == o.turn && tilt == o.tilt && fire == o.fire;
    }
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator instead of dumping
// their bytes.
std::ostream& operator<<(std::ostream& out, const Outputs& o) {
    return out << "(" << o.dx << "," << o.dy << " turn " << o.turn << " tilt " << o.tilt << " fire " << o.fire << ")";
}

// The outputs start at zero, so one that botInput leaves unwritten reads as no input.
Outputs input(ServerLevel& level, int bot) {
    Outputs o;
    level.botInput(bot, o.dx, o.dy, o.turn, o.tilt, o.fire);
    return o;
}

// How many rand() values `run` takes, seeded with `seed`.
int drawsOf(unsigned seed, const std::function<void()>& run) {
    srand(seed);
    run();
    // The value after the run shows how far the sequence has moved. If the run took three values,
    // this is the fourth one, which equals randAfter(seed, 3). Should a value repeat within the
    // sequence, the smallest matching count is returned.
    int next = rand();
    for (int k = 0; k < 1000; k++)
        if (randAfter(seed, k) == next) return k;
    // No match within the first 1000 positions; -1 differs from each count the tests expect, so
    // the comparison fails.
    return -1;
}

// The tick on which bot `bot` thinks, and one on which it acts.
int thinkTick(int bot) { return 2 * bot; }
// The tick after the thinking one, wrapped to stay below thinkPeriod. Bot 0 thinks on tick 0 and
// acts on tick 1.
int actTick(int bot) { return (2 * bot + 1) % thinkPeriod; }

// A seed whose first draws give `wanted` under the modulus `mod`, in order.
unsigned seedGiving(std::initializer_list<std::pair<int, int>> wanted) {
    // The search has no upper limit, so the wanted values must be possible ones, each below its
    // modulus. For {{4, 2}, {4, 3}} the first draw must leave 2 and the second 3 when divided by
    // 4. The caller has to pass the seed to srand again, since the search has used up its draws.
    for (unsigned seed = 1;; seed++) {
        srand(seed);
        bool ok = true;
        for (auto [mod, value] : wanted) ok = ok && rand() % mod == value;
        if (ok) return seed;
    }
}

TEST(BotThinking, EachBotThinksOnItsOwnEvenTickAndStandsStill) {
    for (int bot : {0, 1, 5, 31}) {
        World world(40, 20);
        // The slots before the bot are filled with wizards that are not bots, so the one under
        // test has the highest index. The modulus keeps the columns between 4 and 33, inside the
        // map of 40.
        for (int i = 0; i <= bot; i++) world.makeBot(i, i == bot ? bursar : notABot, 4 + i % 30, 5);
        RoBot& me = world.level->bots[bot];
        for (int tick = 0; tick < thinkPeriod; tick++) {
            world.level->tick = tick;
            // Set anew for each tick because the thinking tick overwrites it. Direction 3 is the
            // move (2, 1) that the acting ticks are expected to give.
            me.wanderDir = 3;
            unsigned seed = 100 + static_cast<unsigned>(tick);
            Outputs o;
            int draws = drawsOf(seed, [&] { o = input(*world.level, bot); });
            if (tick == thinkTick(bot)) {
                EXPECT_EQ(o, Outputs()) << "bot " << bot;
                EXPECT_EQ(draws, 1);
                EXPECT_EQ(me.wanderDir, randAfter(seed, 0) % 16);
            } else {
                // Acting: fire, turn and tilt are drawn, and the bot walks.
                EXPECT_EQ(draws, 3) << "bot " << bot << " tick " << tick;
                EXPECT_EQ(o.dx, 2);
                EXPECT_EQ(o.dy, 1);
            }
        }
    }
}

// The bot is created as a bursar and only then has its kind changed, so the kind alone must
// silence it. Ticks 0 and 1 are the thinking and the acting tick of bot 0, and neither may use up
// a random value.
TEST(BotThinking, NotABotGivesNothing) {
    World world(20, 10);
    world.place(0, 4, 4);
    world.level->bots[0].createBot(bursar);
    world.level->bots[0].kind = notABot;
    for (int tick : {0, 1}) {
        world.level->tick = tick;
        Outputs o;
        EXPECT_EQ(drawsOf(1, [&] { o = input(*world.level, 0); }), 0);
        EXPECT_EQ(o, Outputs());
    }
}

// The draws come in a fixed order: fire modulo 10, turn modulo 3, tilt modulo 4. Only a fire draw
// of 0 shoots, and a turn draw of 0, 1 or 2 means -1, 0 or 1. Tilt works the same way for 0 to 2,
// while 3 moves the pitch toward 0: a pitch of 3 gives -1, -6 gives 1 and 0 gives 0. The dy of 2
// throughout comes from wanderDir 0.
TEST(BotActing, BursarFiresTurnsAndTiltsAtRandomAndDriftsBackToLevel) {
    struct Case {
        int fireDraw, turnDraw, tiltDraw, pitch;
        Outputs expected;
    } cases[] = {
        {0, 0, 0, 0, {0, 2, -1, -1, true}},  {3, 1, 1, 4, {0, 2, 0, 0, false}}, {9, 2, 2, -4, {0, 2, 1, 1, false}},
        {5, 2, 3, 3, {0, 2, 1, -1, false}},  {5, 0, 3, -6, {0, 2, -1, 1, false}}, {0, 1, 3, 0, {0, 2, 0, 0, true}},
    };
    for (const Case& c : cases) {
        World world(20, 10);
        world.makeBot(0, bursar, 4, 4).wanderDir = 0;
        world.level->wizards[0].pitch = c.pitch;
        world.level->tick = actTick(0);
        srand(seedGiving({{10, c.fireDraw}, {3, c.turnDraw}, {4, c.tiltDraw}}));
        EXPECT_EQ(input(*world.level, 0), c.expected) << c.fireDraw << c.turnDraw << c.tiltDraw;
    }
}

TEST(BotActing, DirectionInputGoesOnceRoundTheRingStartingDown) {
    // Pairs of dx and dy, with y growing downwards: direction 0 is down, 4 right, 8 up and 12
    // left. The larger of the two parts is 2 in each entry, and the directions between the
    // diagonals and the axes use 1 for the other part.
    const int expected[16][2] = {{0, 2},   {1, 2},   {2, 2},   {2, 1},  {2, 0},  {2, -1}, {2, -2}, {1, -2},
                                 {0, -2},  {-1, -2}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}};
    RoBot bot;
    bot.createBot(bursar);
    for (int dir = 0; dir < 16; dir++) {
        bot.wanderDir = dir;
        // 9 is not a possible move, so an output that directionInput left alone would show up in
        // the comparison.
        int dx = 9, dy = 9;
        bot.directionInput(dx, dy);
        EXPECT_EQ(dx, expected[dir][0]) << dir;
        EXPECT_EQ(dy, expected[dir][1]) << dir;
        // The reverse direction is the opposite move.
        bot.wanderDir = (dir + 8) % 16;
        int rx, ry;
        bot.directionInput(rx, ry);
        EXPECT_EQ(rx, -dx);
        EXPECT_EQ(ry, -dy);
    }
}

// Directions form a ring of 48, and d is the direction minus the aim. A d from 1 to 24 turns by -1
// and one from -24 to -1 by 1; beyond half a turn the sign flips. The last case has d = 25, so the
// bot turns by 1 and needs 23 steps through 47 instead of 25 the other way. Pitch has no wrap: the
// tilt is just the sign of the difference.
TEST(BotActing, SteersTheShorterWayRoundAndTiltsTowardTheAim) {
    struct Case {
        int direction, aimDirection, pitch, aimPitch, turn, tilt;
    } cases[] = {
        {40, 2, 0, 0, 1, 0},    // d = 38: through 47 to 0
        {26, 2, 0, 0, -1, 0},   // d = 24: half a turn, without wrapping
        {2, 26, 0, 0, 1, 0},    // d = -24
        {2, 40, 0, 0, -1, 0},   // d = -38: through 0 to 47
        {0, 47, 0, 0, -1, 0},   {47, 0, 0, 0, 1, 0},  {10, 10, 3, 3, 0, 0},
        {10, 5, 4, -2, -1, -1}, {5, 10, -6, 6, 1, 1}, {25, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        World world(20, 10);
        RoBot& me = world.makeBot(0, wrangler, 4, 4);
        me.aimDirection = c.aimDirection;
        me.aimPitch = c.aimPitch;
        world.level->wizards[0].direction = c.direction;
        world.level->wizards[0].pitch = c.pitch;
        world.level->tick = actTick(0);
        Outputs o = input(*world.level, 0);
        EXPECT_EQ(o.turn, c.turn) << c.direction << " toward " << c.aimDirection;
        EXPECT_EQ(o.tilt, c.tilt) << c.pitch << " toward " << c.aimPitch;
        // Without a target the aim is left as it was.
        EXPECT_EQ(me.aimDirection, c.aimDirection);
    }
}

// Direction 12 is down the screen, 24 left and 36 up, and a smaller z is higher up. The ground
// angle gives y more weight than x: 500 across and 200 down is about 22 degrees on the screen,
// close to step 3, yet 5 is expected. The way back is the opposite direction, 5 + 24 = 29.
TEST(DuelingShot, AimsAtTheGroundDirectionAndTheReachablePitch) {
    struct Case {
        float x1, y1;
        int z1;
        float x2, y2;
        int z2;
        int direction, pitch;
        const char* what;
    } cases[] = {
        {100, 100, -16, 400, 100, -16, 0, -2, "due east"},
        {100, 100, -16, 100, 400, -16, 12, -6, "due south, the steep shot"},
        {400, 300, -16, 100, 300, -16, 24, -1, "due west"},
        {100, 300, -16, 100, 100, -16, 36, -3, "due north"},
        {100, 100, -16, 100, 100, -16, 0, 0, "same place"},
        {100, 100, -16, 1200, 100, -16, 0, 0, "out of range"},
        {100, 100, -112, 600, 300, -16, 5, -3, "from above"},
        {600, 300, -16, 100, 100, -112, 29, 0, "up onto a hill, out of range"},
    };
    for (const Case& c : cases) {
        RoBot bot;
        bot.createBot(wrangler);
        // A pitch that no case expects, so that the zeros for the same place and for out of range
        // prove that the shot wrote the pitch and did not just leave it.
        bot.aimPitch = 5;
        bot.duelingShot(c.x1, c.y1, c.z1, c.x2, c.y2, c.z2);
        EXPECT_EQ(bot.aimDirection, c.direction) << c.what;
        EXPECT_EQ(bot.aimPitch, c.pitch) << c.what;
    }
}

// A world of two or more wizards on a wide flat map for the target rules.
struct TargetWorld : World {
    TargetWorld() : World(60, 30) {}
    // The wizard is first placed on a tile and then moved by its pixel position alone, which lets
    // a test set distances finer than a tile. The tile given to place() is the same for each
    // index, so only x and y tell these wizards apart.
    ServerWizard& at(int i, float x, float y) {
        ServerWizard& w = place(i, 10, 10);
        w.x = x;
        w.y = y;
        return w;
    }
};

// The distances fit a sum of squares with x weighted by 9 and y by 17. 17 across and 9 down both
// give 153 squared, a tie, while 10 down gives 170 squared and loses. For 30 across the sum is 270
// squared, or 72900; for 20 and 20 it is 180 squared plus 340 squared, or 148000. Ties go to the
// first index met when counting up from the bot and wrapping round.
TEST(NearestScan, WeighsGroundDistanceAndBreaksTiesByIndexAfterTheBot) {
    struct Case {
        int bot, numWizards;
        float ax, ay, bx, by;  // offsets of wizards a and b from the bot
        int a, b, expected;
    } cases[] = {
        {2, 6, 0, 9, 17, 0, 0, 5, 5},      // equal: 5 comes before 0 after bot 2
        {2, 6, 17, 0, 0, 9, 5, 0, 5},      // the same tie the other way round
        {2, 6, 0, 10, 17, 0, 5, 0, 0},     // 10 down counts more than 17 across
        {0, 3, -30, 0, 20, 20, 1, 2, 1},   // 72900 against 148000
        {4, 5, 0, -3, 0, 3, 0, 1, 0},      // mirror images tie: 0 comes first after bot 4
    };
    for (const Case& c : cases) {
        TargetWorld world;
        // Everyone is first parked far to the right, and then the bot, a and b are moved close
        // together, so the remaining wizards cannot win the scan.
        for (int i = 0; i < c.numWizards; i++) world.at(i, 1000 + 100.0f * i, 500);
        world.level->numWizards = c.numWizards;
        world.makeBot(c.bot, chair, 10, 10);
        world.at(c.bot, 300, 300);
        world.at(c.a, 300 + c.ax, 300 + c.ay);
        world.at(c.b, 300 + c.bx, 300 + c.by);
        world.level->tick = thinkTick(c.bot);
        input(*world.level, c.bot);
        EXPECT_EQ(world.level->bots[c.bot].target, c.expected) << "bot " << c.bot;
    }
}

// The bot is the only wizard here, so a scan that did not pass over its own index would return 0.
// Capture the Flag and the two bases are set for all four kinds, so that the same world serves the
// dean and the archchancellor.
TEST(NearestScan, FindsNobodyWhenTheBotIsAlone) {
    for (int kind : {wrangler, chair, dean, archchancellor}) {
        World world(60, 30);
        world.level->gameType = captureTheFlag;
        world.setBase(0, 10, 10);
        world.setBase(1, 50, 20);
        RoBot& me = world.makeBot(0, kind, 30, 10);
        world.level->tick = thinkTick(0);
        input(*world.level, 0);
        EXPECT_EQ(me.target, noTarget) << kind;
    }
}

// The kinds differ in what they pass over. A falling wizard is good enough for the wrangler but
// not for the chair or the dean. Wrangler and chair take a team-mate in Chicken Fight, where the
// dean still refuses one. Quitting, invisibility, death and being a chicken rule a wizard out
// wherever the table tries them.
TEST(NearestScan, SkipsByKind) {
    struct Case {
        int kind, gameType;
        bool teamMate;
        int state;
        bool quit, invisible, skipped;
    } cases[] = {
        {wrangler, chickenFight, true, standing, false, false, false},
        {wrangler, teamChickenFight, true, standing, false, false, true},
        {wrangler, teamChickenFight, false, falling, false, false, false},
        {wrangler, chickenFight, false, chicken, false, false, true},
        {wrangler, chickenFight, false, dead, false, false, true},
        {wrangler, chickenFight, false, spawning, false, false, false},
        {wrangler, chickenFight, false, standing, true, false, true},
        {wrangler, chickenFight, false, standing, false, true, true},
        {chair, chickenFight, true, walking, false, false, false},
        {chair, captureTheFlag, true, walking, false, false, true},
        {chair, chickenFight, false, falling, false, false, true},
        {chair, chickenFight, false, chicken, false, false, true},
        {chair, chickenFight, false, standing, false, true, true},
        {dean, chickenFight, true, standing, false, false, true},
        {dean, captureTheFlag, false, falling, false, false, true},
        {dean, captureTheFlag, false, climbing, false, false, false},
        {archchancellor, captureTheFlag, true, standing, false, false, true},
        {archchancellor, captureTheFlag, false, dropping, false, false, false},
        {archchancellor, captureTheFlag, false, standing, true, false, true},
    };
    for (const Case& c : cases) {
        TargetWorld world;
        world.level->gameType = c.gameType;
        world.setBase(0, 10, 10);
        world.setBase(1, 50, 20);
        // Teams follow from the index: for bot 0, wizard 2 is a team-mate and wizard 1 an enemy.
        int other = c.teamMate ? 2 : 1;
        // All start out dead, so when team-mate 2 is tested, enemy 1 is no alternative. A skipped
        // wizard then leaves nobody to pick, and the target must be noTarget.
        for (int i = 0; i <= other; i++) world.at(i, 1500, 900).state = dead;
        world.makeBot(0, c.kind, 10, 10);
        ServerWizard& w = world.at(other, 400, 400);
        w.state = c.state;
        w.quit = c.quit;
        w.invisibleTimer = c.invisible ? 300 : 0;
        world.level->tick = thinkTick(0);
        input(*world.level, 0);
        EXPECT_EQ(world.level->bots[0].target, c.skipped ? noTarget : other)
            << "kind " << c.kind << " type " << c.gameType << " mate " << c.teamMate << " state " << c.state;
    }
}

// Tile of the last node of a path, or (-1, -1) for the empty path.
std::pair<int, int> pathEnd(const RoBot& bot) {
    std::vector<Node> path = pathOf(bot.moves);
    // This has to come before back(), which is undefined on an empty vector. No tile has negative
    // coordinates, so the pair cannot be mistaken for a real end.
    if (path.empty()) return {-1, -1};
    return {path.back().col, path.back().row};
}

// What has become of a bot's old target, and whether the bot keeps it.
struct TargetCase {
    int state;
    bool quit, invisible, kept;
    void applyTo(ServerWizard& w) const {
        w.state = state;
        w.quit = quit;
        // 1 is the smallest timer that counts as invisible, so these cases also try the boundary.
        w.invisibleTimer = invisible ? 1 : 0;
    }
};

// Wizard 2 is much closer than the old target, so a result of 1 shows that a valid target is kept
// without a new scan, and 2 that it was dropped and the scan ran. The single random value taken is
// the new wander direction, with or without a scan.
TEST(BotThinking, WranglerDropsChickensAndTheDeadButKeepsAFaller) {
    const TargetCase cases[] = {
        {standing, false, false, true}, {falling, false, false, true}, {spawning, false, false, true},
        {chicken, false, false, false}, {dead, false, false, false},   {standing, true, false, false},
        {walking, false, true, false},
    };
    for (const TargetCase& c : cases) {
        World world(60, 30);
        RoBot& me = world.makeBot(0, wrangler, 10, 10);
        c.applyTo(world.place(1, 40, 20));  // the old target, far away
        world.place(2, 12, 10);             // a nearer one
        me.target = 1;
        me.wander = true;
        world.level->tick = thinkTick(0);
        EXPECT_EQ(drawsOf(3, [&] { input(*world.level, 0); }), 1);
        EXPECT_EQ(me.target, c.kept ? 1 : 2) << "state " << c.state;
        EXPECT_EQ(me.wanderDir, randAfter(3, 0) % 16);
        EXPECT_TRUE(me.wander);
    }
}

TEST(BotThinking, LecturerKeepsAChickenAndDropsTheDeadTheFallingAndTheGone) {
    const TargetCase cases[] = {
        {standing, false, false, true}, {chicken, false, false, true}, {dead, false, false, false},
        {falling, false, false, false}, {standing, true, false, false}, {standing, false, true, false},
    };
    for (const TargetCase& c : cases) {
        World world(60, 30);
        RoBot& me = world.makeBot(0, lecturer, 10, 10);
        c.applyTo(world.place(1, 40, 20));
        me.target = 1;
        // Set beforehand, so that finding it false shows that planning a path has cleared it.
        me.wander = true;
        world.level->tick = thinkTick(0);
        // No seed is set here, because the outcome must not depend on the values drawn: a kept
        // target needs no pick, and a dropped one leaves no wizard that a pick could accept.
        input(*world.level, 0);
        if (c.kept) {
            // Far away: a path to the target's tile, and no wandering.
            EXPECT_EQ(me.target, 1);
            EXPECT_FALSE(me.wander);
            EXPECT_EQ(pathEnd(me), std::make_pair(40, 20));
        } else {
            // Neither the bot nor the dropped wizard can be picked: the pick ends without one.
            EXPECT_EQ(me.target, noTarget) << "state " << c.state;
            EXPECT_TRUE(me.wander);
            EXPECT_EQ(me.moves.head, nullptr);
        }
    }
}

TEST(BotThinking, LecturerPicksAtRandomUntilItDrawsTheWizardCount) {
    // Alone: a draw of 0 is the bot itself and is drawn again; 1 ends the pick.
    for (unsigned seed = 1; seed < 40; seed++) {
        World world(30, 12);
        RoBot& me = world.makeBot(0, lecturer, 10, 5);
        world.level->tick = thinkTick(0);
        // Replays the pick with the same seed and counts its draws, the final one included. Draws
        // of 0, 0 and 1 make three picks; the one added below is the roll for the wander direction
        // that follows a pick without result.
        int picks = 1;
        srand(seed);
        while (rand() % 2 == 0) picks++;
        EXPECT_EQ(drawsOf(seed, [&] { input(*world.level, 0); }), picks + 1) << seed;
        EXPECT_EQ(me.target, noTarget);
        EXPECT_TRUE(me.wander);
    }
    // With three wizards the draw is taken modulo 4, so 0 to 2 are wizards and 3 ends the pick. A
    // refused wizard leads to the second draw, which the seed fixes at 3, and so to noTarget. An
    // accepted one ends the pick at the first draw.
    struct Case {
        int gameType, drawn, picked;
        int state;
    } cases[] = {
        {chickenFight, 2, 2, standing},      // a team-mate counts in Chicken Fight
        {teamChickenFight, 2, noTarget, standing},
        {teamChickenFight, 1, 1, chicken},   // a chicken passes
        {teamChickenFight, 1, noTarget, dead},      // the dead do not
        {captureTheFlag, 3, noTarget, standing},
    };
    for (const Case& c : cases) {
        World world(60, 30);
        RoBot& me = world.makeBot(0, lecturer, 10, 10);
        world.level->gameType = c.gameType;
        world.place(1, 40, 20).state = c.state;
        // Both candidates get the case's state, so it applies whichever of them is drawn.
        world.place(2, 40, 22).state = c.state;
        world.level->tick = thinkTick(0);
        // The drawn wizard first, then the count, which ends any further pick.
        srand(seedGiving({{4, c.drawn}, {4, 3}}));
        input(*world.level, 0);
        EXPECT_EQ(me.target, c.picked) << c.gameType << " drew " << c.drawn;
    }
}

TEST(BotThinking, HuntersWanderWithinEightStepsAndPlanBeyond) {
    for (int kind : {lecturer, chair}) {
        for (int cols : {8, 9}) {
            World world(60, 30);
            RoBot& me = world.makeBot(0, kind, 10, 10);
            // The target stands in the bot's own row, at column 18 or 19, which is exactly eight
            // or nine steps away. The number of draws tells the branches apart: one when the bot
            // wanders, two when it searches for a path.
            world.place(1, 10 + cols, 10);
            me.target = 1;
            world.level->tick = thinkTick(0);
            int draws = drawsOf(9, [&] { input(*world.level, 0); });
            EXPECT_EQ(me.target, 1);
            if (cols == 8) {
                EXPECT_TRUE(me.wander) << kind;
                EXPECT_EQ(draws, 1);  // the roll
                EXPECT_EQ(me.wanderDir, randAfter(9, 0) % 16);
            } else {
                EXPECT_FALSE(me.wander) << kind;
                EXPECT_EQ(draws, 2);  // the search's flags
                EXPECT_EQ(pathEnd(me), std::make_pair(19, 10));
            }
        }
    }
}

// The only other wizard is invisible, so the chair finds no target. Thinking then takes no random
// value, which shows that it neither rolled a wander direction nor searched for a path.
TEST(BotThinking, ChairWithoutAnEnemyStandsAndKeepsTurningToItsLastAim) {
    World world(30, 12);
    RoBot& me = world.makeBot(0, chair, 10, 5);
    world.place(1, 14, 5).invisibleTimer = 50;
    me.moves.addNode(11, 5, 2);  // an old path, kept because no search runs
    me.aimDirection = 30;
    world.level->tick = thinkTick(0);
    EXPECT_EQ(drawsOf(4, [&] { input(*world.level, 0); }), 0);
    EXPECT_EQ(me.target, noTarget);
    EXPECT_FALSE(me.wander);
    EXPECT_NE(me.moves.head, nullptr);

    world.level->tick = actTick(0);
    // From 20 to the old aim of 30 the shorter way is ten steps up, hence a turn of 1.
    world.level->wizards[0].direction = 20;
    Outputs o;
    // Turn and tilt follow the aim here, so a single value is drawn where the bursar draws three.
    // The bot stands still although a path remains, because without a target the path is not
    // followed.
    EXPECT_EQ(drawsOf(4, [&] { o = input(*world.level, 0); }), 1);
    EXPECT_EQ(o.dx, 0);
    EXPECT_EQ(o.dy, 0);
    EXPECT_EQ(o.turn, 1);
}

// Capture the Flag on a wide field: team 0's base at (10, 10), team 1's at (50, 20).
struct FlagWorld : World {
    FlagWorld() : World(64, 30) {
        level->gameType = captureTheFlag;
        setBase(0, 10, 10);
        setBase(1, 50, 20);
        place(1, 56, 26);  // an enemy, far in the corner
    }
    // Puts the flag of the given team on a tile, in the hands of a carrier or, with noTarget,
    // lying there. The tile and the pixel position are set together and have to agree. Odd columns
    // sit 18 pixels lower: tile (12, 10) gives (442, 377), and (11, 10) gives (408, 395).
    void carry(int team, int carrier, int col, int row) {
        Team& t = level->teams[team];
        t.carrier = carrier;
        t.flagCol = col;
        t.flagRow = row;
        t.flagX = 34 * col + 34;
        t.flagY = 36 * row + 18 * (col % 2) + 17;
    }
};

TEST(BotThinking, DeanGuardsItsFlag) {
    // The four situations a flag can be in; the two carried ones differ only in whether wizard 3,
    // the carrier, is falling.
    enum Flag { home, lyingAway, carried, carriedFalling };
    struct Case {
        Flag flag;
        int botCol, botRow, flagCol, flagRow;
        bool wander;
        int endCol, endRow, target;
    } cases[] = {
        {home, 30, 10, 10, 10, false, 10, 10, 3},         // far from home: walk back
        {home, 14, 10, 10, 10, true, -1, -1, 3},          // near home: wander
        {lyingAway, 11, 10, 12, 10, false, 12, 10, 3},    // a lying flag is walked to, however near
        {carried, 30, 10, 40, 20, false, 40, 20, 3},      // the carrier becomes the target
        {carried, 38, 20, 40, 20, true, -1, -1, 3},       // within five steps of it: wander
        {carriedFalling, 38, 20, 40, 20, true, -1, -1, 5},  // a falling carrier: the old target stays
    };
    for (const Case& c : cases) {
        FlagWorld world;
        RoBot& me = world.makeBot(0, dean, c.botCol, c.botRow);
        // Wizard 3 stands on the same tile as the carried flag in the cases that have one, so the
        // distance to the flag is also the distance to its carrier.
        world.place(3, 40, 20);  // the nearest enemy
        // The old target has quit, so a result of 3 means that thinking chose anew, while 5 means
        // that it left the target alone.
        world.place(5, 60, 2).quit = 1;
        me.target = 5;
        if (c.flag == lyingAway) world.carry(0, noTarget, c.flagCol, c.flagRow);
        if (c.flag == carried || c.flag == carriedFalling) world.carry(0, 3, c.flagCol, c.flagRow);
        if (c.flag == carriedFalling) world.level->wizards[3].state = falling;
        world.level->tick = thinkTick(0);
        input(*world.level, 0);
        EXPECT_EQ(me.wander, c.wander) << c.flag;
        // The cases that wander expect (-1, -1), which means that the path must be empty as well.
        EXPECT_EQ(pathEnd(me), std::make_pair(c.endCol, c.endRow)) << c.flag;
        EXPECT_EQ(me.target, c.target) << c.flag;
    }
}

// The decision rests on who carries the enemy flag, how far the bot is from where it wants to be,
// and, once it carries the flag itself, whether its own flag is at home. The bot starts on the
// flag's tile in the cases where it is the carrier.
TEST(BotThinking, ArchchancellorFetchesTheEnemyFlag) {
    enum Carrier { nobody, theBot, aMate };
    struct Case {
        Carrier carrier;
        int botCol, botRow;
        bool ownFlagHome;
        int flagCol, flagRow;  // the enemy flag
        bool wander;
        int endCol, endRow;
    } cases[] = {
        {nobody, 48, 20, true, 50, 20, false, 50, 20},   // free: go for it, however near
        {theBot, 30, 10, true, 30, 10, false, 10, 10},   // carrying: home
        {theBot, 12, 10, true, 12, 10, false, 10, 10},   // at home with the own flag there: onto the base
        {theBot, 12, 10, false, 12, 10, true, -1, -1},   // own flag gone: hover near home
        {aMate, 30, 12, true, 31, 12, true, -1, -1},     // escort within five steps
        {aMate, 30, 2, true, 31, 12, false, 31, 12},     // catch up with the carrier
    };
    for (const Case& c : cases) {
        FlagWorld world;
        RoBot& me = world.makeBot(0, archchancellor, c.botCol, c.botRow);
        // The team-mate is placed on the flag's tile in each case, but it counts as the carrier
        // only in the last two.
        world.place(2, c.flagCol, c.flagRow);
        int carrier = c.carrier == nobody ? noTarget : (c.carrier == theBot ? 0 : 2);
        world.carry(1, carrier, c.flagCol, c.flagRow);
        // Lying at (20, 5), the own flag is away from its base at (10, 10). The bot is two columns
        // from the base, as in the case before, so only this flag makes the difference between
        // walking onto the base and wandering near it.
        if (!c.ownFlagHome) world.carry(0, noTarget, 20, 5);
        world.level->tick = thinkTick(0);
        input(*world.level, 0);
        EXPECT_EQ(me.wander, c.wander) << c.carrier << " at " << c.botCol;
        EXPECT_EQ(pathEnd(me), std::make_pair(c.endCol, c.endRow)) << c.carrier << " at " << c.botCol;
        EXPECT_EQ(me.target, 1);  // the enemy in the corner, nearest in every case
    }
}

// A path is followed only with a target and without wandering. The head node is removed once the
// bot stands on its tile, and the move then comes from the step code of the new head: after (10,
// 5) is popped, step 2 of the node at (12, 5) gives (2, 2).
TEST(BotActing, FollowsThePathPoppingTheTileItStandsOn) {
    struct Case {
        int kind;
        bool wander, withTarget, onHead;
        int dx, dy;
        size_t pathLeft;
    } cases[] = {
        {lecturer, false, true, true, 2, 2, 1},   // popped, then on toward the next node
        {chair, false, true, false, 2, -2, 2},    // not there yet: toward the head
        {dean, false, false, false, 0, 0, 2},     // no target: no path following
        {archchancellor, true, true, true, 0, 2, 2},  // wandering: the ring move, path untouched
    };
    for (const Case& c : cases) {
        World world(30, 12);
        RoBot& me = world.makeBot(0, c.kind, 10, 5);
        world.place(1, 20, 8);
        me.target = c.withTarget ? 1 : noTarget;
        me.wander = c.wander;
        me.wanderDir = 0;
        // addNode puts a node in front of the others, so a path is built from its end: this one,
        // added first, is the last to be reached.
        me.moves.addNode(12, 5, 2);
        if (c.onHead) {
            me.moves.addNode(10, 5, 1);
        } else {
            me.moves.addNode(11, 4, 1);
        }
        world.level->tick = actTick(0);
        Outputs o;
        EXPECT_EQ(drawsOf(2, [&] { o = input(*world.level, 0); }), 1);
        EXPECT_EQ(o.dx, c.dx) << c.kind;
        EXPECT_EQ(o.dy, c.dy) << c.kind;
        EXPECT_EQ(pathOf(me.moves).size(), c.pathLeft) << c.kind;
    }
    // The last node reached: popped, and the bot stops.
    World world(30, 12);
    RoBot& me = world.makeBot(0, chair, 10, 5);
    world.place(1, 20, 8);
    me.target = 1;
    // Step 3 would move the bot by (-2, 2), so the zeros expected below show that the step of a
    // popped node is not used.
    me.moves.addNode(10, 5, 3);
    world.level->tick = actTick(0);
    Outputs o = input(*world.level, 0);
    EXPECT_EQ(me.moves.head, nullptr);
    EXPECT_EQ(o.dx, 0);
    EXPECT_EQ(o.dy, 0);
}

// The node's tile is the same for the four codes and is not next to the bot, so the move must come
// from the stored step and not from where the node lies. Codes 0 to 3 run up-left, up-right,
// down-right and down-left.
TEST(BotActing, StepCodesRunInTheirScreenDirections) {
    const int moves[4][2] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    for (int step = 0; step < 4; step++) {
        World world(30, 12);
        RoBot& me = world.makeBot(0, lecturer, 10, 5);
        world.place(1, 20, 8);
        me.target = 1;
        me.moves.addNode(3, 3, step);
        world.level->tick = actTick(0);
        Outputs o = input(*world.level, 0);
        EXPECT_EQ(o.dx, moves[step][0]) << step;
        EXPECT_EQ(o.dy, moves[step][1]) << step;
    }
}

// The aim is not set by the test and the tick is an acting one, so a direction of 12 shows that
// the aim is worked out while acting and not just when thinking. Facing 0, the bot then turns by 1
// toward 12.
TEST(BotActing, DuellistsAimAtTheirTargetEveryTick) {
    for (int kind : {wrangler, lecturer, chair, dean, archchancellor}) {
        World world(30, 20);
        RoBot& me = world.makeBot(0, kind, 10, 5);
        me.target = 1;
        world.place(1, 10, 12);  // due south
        world.level->wizards[0].direction = 0;
        world.level->tick = actTick(0);
        Outputs o = input(*world.level, 0);
        EXPECT_EQ(me.aimDirection, 12) << kind;
        EXPECT_EQ(o.turn, 1) << kind;
        // The size of the pitch is left to the DuelingShot test. Here only its sign counts, with
        // the wizard's own pitch taken to be 0.
        EXPECT_EQ(o.tilt, me.aimPitch > 0 ? 1 : (me.aimPitch < 0 ? -1 : 0));
    }
}

}  // namespace

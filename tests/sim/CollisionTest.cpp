/*
 * Checks the simulation's collision pass and its end-of-game test on small worlds whose fields are
 * set by hand. A test lays bolts, flags or powerups at a wizard, calls checkCollisions and
 * compares health, scores, carriers and the queued events, which are read back as short strings.
 * The visiting order turns round with each pass, so most cases build a fresh world and some run
 * extra passes just to flip it. Where the pass draws random numbers, the test seeds rand, makes
 * the same draws itself in the same order and seeds again before the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sim/WorldSetup.h"
#include "tests/sim/SimFixture.h"

namespace {
// A live bolt of wizard s at wizard t's feet, at the height of its hit box centre.
Magic& boltAt(ServerLevel& level, int s, int slot, int t, float dx = 0, float dy = 0, float z = -19) {
    Magic& m = level.wizards[s].magic[slot];
    const ServerWizard& target = level.wizards[t];
    // The collision pass does not age bolts, so a bolt that hits nothing still has 30 afterwards
    // and a spent one has 0.
    m.life = 30;
    m.x = target.x + dx;
    m.y = target.y + dy;
    m.z = z;
    m.col = target.col;
    m.row = target.row;
    m.height = target.height;
    return m;
}

// The text eventTexts gives for a sound at the wizard's place. Adding a half before the cast
// rounds a positive coordinate to the nearest whole: sound 6 at x 136.6, y 125 becomes
// "s6@(137,125)".
std::string at(const ServerWizard& w, int sound) {
    return "s" + std::to_string(sound) + "@(" + std::to_string(static_cast<int>(w.x + 0.5)) + "," +
           std::to_string(static_cast<int>(w.y + 0.5)) + ")";
}

// Four wizards on a flat field: 0 and 2 on team 0, 1 and 3 on team 1; wizard
// k stands on tile (3 + k, 2).
struct Field : TestWorld {
    explicit Field(int gameType = chickenFight, bool friendlyFire = true) : TestWorld(flatMap(10, 4), gameType, friendlyFire) {
        addWizards(*level, 4, 3, 2);
        // Neighbouring columns lie 34 apart in x and the hit box reaches less than 22, so a bolt
        // at one wizard's feet leaves the others alone.
        for (int k = 0; k < 4; k++) placeWizard(*level, k, 3 + k, 2);
    }
};
}  // namespace

TEST(Hits, BoxEdgesTruncateTheirDifferences) {
    struct Edge {
        float dx, dy, z;
        bool hit;
    } cases[] = {
        {21.9f, 0, -19, true},   {22, 0, -19, false},    {-21.9f, 0, -19, true},  {-22, 0, -19, false},
        {0, 11.6f, -19, true},   {0, 11.7f, -19, false}, {0, -11.6f, -19, true},  {0, -11.7f, -19, false},
        {0, 0, 16.4f, true},     {0, 0, 16.5f, false},   {0, 0, -53.4f, true},    {0, 0, -53.5f, false},
    };
    for (const Edge& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.z);
        Field world;
        Magic& m = boltAt(*world, 0, 0, 1, c.dx, c.dy, c.z);
        world->checkCollisions();
        // Both sides of a hit are checked: the target loses one of its 4 health and the bolt is
        // spent, while a miss changes neither.
        EXPECT_EQ(world->wizards[1].health, c.hit ? 3 : 4);
        EXPECT_EQ(m.life, c.hit ? 0 : 30);
    }
}

// A bolt is spent only after all targets have been tried against it. Stopping at the first hit
// would leave one of the two wizards at 4 health.
TEST(Hits, OneBoltHitsEveryWizardInItsBox) {
    Field world;
    // Wizard 2 joins wizard 1 on its tile, 3 to the right, so the bolt at wizard 1's feet is
    // inside both boxes.
    placeWizard(*world, 2, 4, 2);
    world->wizards[2].x += 3;
    const Magic& m = boltAt(*world, 0, 0, 1);
    world->checkCollisions();
    for (int t : {1, 2}) {
        EXPECT_EQ(world->wizards[t].health, 3);
        EXPECT_EQ(world->wizards[t].hitBy, 0);
        EXPECT_EQ(world->wizards[t].hitTimer, 9);
    }
    EXPECT_EQ(m.life, 0);
    EXPECT_EQ(world->wizards[0].health, 4) << "never its own caster";
    // The first tick visits in reverse.
    EXPECT_EQ(eventTexts(*world), (std::vector<std::string>{at(world->wizards[2], 5), at(world->wizards[1], 5)}));
}

// Two casters each have a bolt on a target with one health left. The caster visited first gets the
// kill, and the target, by then a chicken, no longer stops the other bolt.
TEST(Hits, VisitingOrderDecidesTheKillAndChickensLetBoltsPass) {
    for (int earlierTicks : {0, 1, 2}) {
        SCOPED_TRACE(earlierTicks);
        Field world;
        // These passes have no bolts to handle and serve only to turn the visiting order; the
        // bolts are laid afterwards so that they are still live.
        for (int k = 0; k < earlierTicks; k++) world->checkCollisions();
        world->wizards[0].health = 1;
        Magic& first = boltAt(*world, 1, 0, 0);
        Magic& second = boltAt(*world, 2, 0, 0);
        world->checkCollisions();
        // After none or two earlier passes the order is reversed and caster 2 comes before caster
        // 1; after one it is forward and caster 1 wins. The other caster is then 3 - killer.
        const int killer = earlierTicks % 2 == 0 ? 2 : 1;
        EXPECT_EQ(world->wizards[0].state, chicken);
        EXPECT_EQ(world->wizards[0].hitBy, killer);
        EXPECT_EQ(world->wizards[killer].kills, 1);
        EXPECT_EQ(world->wizards[3 - killer].kills, 0);
        EXPECT_EQ((killer == 1 ? first : second).life, 0);
        EXPECT_EQ((killer == 1 ? second : first).life, 30) << "a chicken is passed by";
    }
}

// A running damageTimer on the caster makes a hit cost two. Health is not held at zero, so 1 goes
// to -1, and the chicken state has to follow from zero or less, not from zero alone.
TEST(Hits, DoubleDamage) {
    struct Damage {
        int health;
        bool doubled;
        int left;
    } cases[] = {{4, false, 3}, {4, true, 2}, {2, true, 0}, {1, true, -1}, {1, false, 0}, {5, true, 3}};
    for (const Damage& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " " << c.doubled);
        Field world;
        world->wizards[1].health = c.health;
        world->wizards[0].damageTimer = c.doubled ? 5 : 0;
        boltAt(*world, 0, 0, 1);
        world->checkCollisions();
        EXPECT_EQ(world->wizards[1].health, c.left);
        EXPECT_EQ(world->wizards[1].state, c.left > 0 ? standing : chicken);
    }
    // Hits to turn a spawned wizard (4) or a healed one (5) into a chicken.
    for (int health : {4, 5}) {
        for (bool doubled : {false, true}) {
            Field world;
            world->wizards[1].health = health;
            world->wizards[0].damageTimer = doubled ? 1000 : 0;
            int hits = 0;
            // The limit of 10 ends the loop with a failed count if the wizard never turns.
            while (world->wizards[1].state != chicken && hits < 10) {
                // A fresh bolt for each round, as the last one was spent by its hit.
                boltAt(*world, 0, 0, 1);
                world->checkCollisions();
                hits++;
            }
            // Integer division rounds the odd hit up: 5 health at two a hit takes (5 + 1) / 2 = 3
            // hits, and 4 health takes 5 / 2 = 2.
            EXPECT_EQ(hits, doubled ? (health + 1) / 2 : health) << health << " " << doubled;
        }
    }
}

// Target 2 shares team 0 with the caster. The friendly fire setting spares it only in the two team
// games; in a chicken fight teams do not count and it is hit either way.
TEST(Hits, FriendlyFireByGameType) {
    struct Fire {
        int gameType;
        bool friendlyFire;
        int target;
        bool hit;
    } cases[] = {
        {chickenFight, false, 2, true},      {chickenFight, true, 2, true},     {teamChickenFight, false, 2, false},
        {teamChickenFight, true, 2, true},   {teamChickenFight, false, 1, true}, {captureTheFlag, false, 2, false},
        {captureTheFlag, true, 2, true},     {captureTheFlag, false, 3, true},
    };
    for (const Fire& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << " ff " << c.friendlyFire << " target " << c.target);
        Field world(c.gameType, c.friendlyFire);
        boltAt(*world, 0, 0, c.target);
        world->checkCollisions();
        EXPECT_EQ(world->wizards[c.target].health, c.hit ? 3 : 4);
    }
}

// Of the caster only quit matters: its bolts still hit and earn the kill when it is a chicken or
// dead. A target is passed by when it has quit, is a chicken or is dead; the other states listed
// give no protection.
TEST(Hits, WhoCanBeHit) {
    struct Case {
        const char* what;
        int shooterState, shooterQuit, targetState, targetQuit;
        bool hit;
    } cases[] = {
        {"a chicken caster still hits", chicken, 0, standing, 0, true},
        {"a dead caster still hits", dead, 0, standing, 0, true},
        {"a quit caster's bolts do not", standing, 1, standing, 0, false},
        {"climbing", standing, 0, climbing, 0, true},
        {"dropping", standing, 0, dropping, 0, true},
        {"falling into the void", standing, 0, falling, 0, true},
        {"spawning", standing, 0, spawning, 0, true},
        {"a chicken", standing, 0, chicken, 0, false},
        {"the dead", standing, 0, dead, 0, false},
        {"a quit target", standing, 0, standing, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field world;
        world->wizards[0].state = c.shooterState;
        world->wizards[0].quit = c.shooterQuit;
        world->wizards[1].state = c.targetState;
        world->wizards[1].quit = c.targetQuit;
        // With one health left a hit shows twice, as zero health and as a kill for the caster.
        world->wizards[1].health = 1;
        boltAt(*world, 0, 0, 1);
        world->checkCollisions();
        EXPECT_EQ(world->wizards[1].health, c.hit ? 0 : 1);
        EXPECT_EQ(world->wizards[0].kills, c.hit ? 1 : 0);
    }
}

// In a chicken fight a kill scores for the wizard and the team totals stay untouched. In a team
// chicken fight it scores for both, and a team-mate costs both a point and counts as a suicide. In
// capture the flag kills and suicides are counted but no score moves. The order of events differs
// as well: the score comes before the message in the first game and after it in the second.
TEST(Hits, ChickenScoringByGameType) {
    struct Row {
        int gameType, target;
        int score, kills, suicides;               // the caster's
        int teamScore, teamKills, teamSuicides;  // the caster's team
        int victimTeamDeaths;
        std::vector<std::string> events;  // after 's'(6); "K" stands for the kill message
    } rows[] = {
        {chickenFight, 1, 1, 1, 0, 0, 0, 0, 0, {"c0=1", "K"}},
        {chickenFight, 2, 1, 1, 0, 0, 0, 0, 0, {"c0=1", "K"}},
        {teamChickenFight, 1, 1, 1, 0, 1, 1, 0, 1, {"K", "c0=1"}},
        {teamChickenFight, 2, -1, 0, 1, -1, 0, 1, 1, {"T", "c0=-1"}},
        {captureTheFlag, 1, 0, 1, 0, 0, 1, 0, 1, {"K"}},
        {captureTheFlag, 2, 0, 0, 1, 0, 0, 1, 1, {"T"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.gameType << " target " << r.target);
        Field world(r.gameType, true);
        ServerWizard& t = world->wizards[r.target];
        t.health = 1;
        // Set to something other than zero so that the resets checked below can be seen.
        t.invisibleTimer = 50;
        t.frame = 3;
        boltAt(*world, 0, 0, r.target);
        std::srand(321);
        const int pose = std::rand() % 2;
        const int kill = 1 + std::rand() % 5;
        std::srand(321);
        // The comma operator throws away the pose draw, so this rests on the same second draw as
        // kill. An enemy's message falls in 1 to 5 and a team-mate's in 16 to 18.
        const int mateKill = (std::rand(), 16 + std::rand() % 3);
        // Puts the generator back to the start of the sequence predicted above. Another draw
        // between here and the pass, or a new one inside it before these two, would shift the
        // expected pose and message.
        std::srand(321);
        world->checkCollisions();
        const ServerWizard& s = world->wizards[0];
        EXPECT_EQ(t.state, chicken);
        EXPECT_EQ(t.facing, 8);
        EXPECT_EQ(t.stateTick, 0);
        EXPECT_EQ(t.chickenPose, pose);
        EXPECT_EQ(t.fire, pose);
        EXPECT_EQ(t.frame, 0);
        EXPECT_EQ(t.invisibleTimer, 0);
        EXPECT_EQ(t.deaths, 1);
        EXPECT_EQ(s.score, r.score);
        EXPECT_EQ(s.kills, r.kills);
        EXPECT_EQ(s.suicides, r.suicides);
        EXPECT_EQ(world->teams[0].score, r.teamScore);
        EXPECT_EQ(world->teams[0].kills, r.teamKills);
        EXPECT_EQ(world->teams[0].suicides, r.teamSuicides);
        // Target 1 is on team 1 and target 2 on team 0, so for a team-mate the death is counted on
        // the caster's own team.
        EXPECT_EQ(world->teams[r.target % 2].deaths, r.victimTeamDeaths);
        std::vector<std::string> expected{at(t, 6)};
        for (const std::string& e : r.events) {
            const std::string victim = std::to_string(r.target);
            if (e == "K") expected.push_back("g0," + victim + ":" + std::to_string(kill));
            else if (e == "T") expected.push_back("g0," + victim + ":" + std::to_string(mateKill));
            else expected.push_back(e);
        }
        EXPECT_EQ(eventTexts(*world), expected);
    }
}

// A wrangler goes after whoever hit it and after whomever it hits; a lecturer only after whoever
// hit it, and a chair does neither. A team-mate is never made a target in a team game, but in a
// chicken fight wizard 2 is an enemy like the rest.
TEST(Hits, HitsSetTheTargetsOfWranglersAndLecturers) {
    struct Bots {
        int gameType, target, targetKind, shooterKind;
        int targetsTarget, shootersTarget;
    } cases[] = {
        {teamChickenFight, 1, wrangler, wrangler, 0, 1},
        {teamChickenFight, 1, lecturer, lecturer, 0, noTarget},
        {teamChickenFight, 1, chair, wrangler, noTarget, 1},
        {teamChickenFight, 2, wrangler, wrangler, noTarget, noTarget},  // a team-mate
        {chickenFight, 2, lecturer, wrangler, 0, 2},
    };
    for (const Bots& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << " " << c.target);
        Field world(c.gameType, true);
        for (int i : {0, c.target}) {
            world->wizards[i].isBot = 1;
            world->bots[i].createBot(i == 0 ? c.shooterKind : c.targetKind);
        }
        boltAt(*world, 0, 0, c.target);
        world->checkCollisions();
        EXPECT_EQ(world->bots[c.target].target, c.targetsTarget);
        EXPECT_EQ(world->bots[0].target, c.shootersTarget);
    }
}

TEST(Flags, ACarrierTurnedIntoAChickenDropsTheFlag) {
    for (bool overVoid : {false, true}) {
        SCOPED_TRACE(overVoid);
        // The gap in column 3 of text row 2 is tile (5, 3) of the world, because the map gets a
        // border of two columns on the left and one row on top.
        TestWorld world({"11111111", "11111111", "111.1111", "11111111"}, captureTheFlag);
        addWizards(*world, 2, 3, 2);
        placeWizard(*world, 1, overVoid ? 5 : 6, 3);
        ServerWizard& carrier = world->wizards[1];
        carrier.z = overVoid ? 30 : -3;
        carrier.health = 1;
        Team& flag = world->teams[0];
        flag.carrier = 1;
        // The hit box moves with the wizard's z, so the bolt has to be offset from it; at a fixed
        // -19 it would miss the carrier whose z is 30.
        boltAt(*world, 0, 0, 1, 0, 0, carrier.z - 19.0f);
        std::srand(8);
        // Drawn only to move the generator on, so that kill comes from the second draw as it does
        // in the pass.
        const int pose = std::rand() % 2;
        const int kill = 1 + std::rand() % 5;
        (void)pose;
        std::srand(8);
        world->checkCollisions();
        EXPECT_EQ(flag.carrier, noTarget);
        EXPECT_EQ(flag.flagZ, 0);
        // Over the void the flag goes straight back to its base; over ground it stays where the
        // carrier was, rounded to whole coordinates, and takes the height of that tile. Its own z
        // returns to 0 in both cases, and the events are the same.
        if (overVoid) {
            EXPECT_EQ(flag.flagX, flag.baseX);
            EXPECT_EQ(flag.flagCol, flag.baseCol);
        } else {
            EXPECT_EQ(flag.flagX, static_cast<int>(carrier.x + 0.5));
            EXPECT_EQ(flag.flagY, static_cast<int>(carrier.y + 0.5));
            EXPECT_EQ(flag.flagCol, 6);
            EXPECT_EQ(flag.flagHeight, 1);
        }
        EXPECT_EQ(eventTexts(*world), (std::vector<std::string>{at(carrier, 6), "g0,1:" + std::to_string(kill),
                                                                "g1,0:12", "s8@(0,0)"}));
    }
}

TEST(Flags, ACarriedFlagFollowsAndAQuitCarrierDropsItSilently) {
    Field world(captureTheFlag);
    Team& flag = world->teams[0];
    flag.carrier = 1;
    ServerWizard& carrier = world->wizards[1];
    // From a whole x this tells rounding from plain truncation, which would lose the 0.6.
    carrier.x += 0.6f;
    carrier.z = -7;
    world->checkCollisions();
    EXPECT_EQ(flag.flagX, static_cast<int>(carrier.x + 0.5));
    EXPECT_EQ(flag.flagCol, carrier.col);
    EXPECT_EQ(flag.flagZ, -7);
    EXPECT_EQ(flag.carrier, 1);
    carrier.quit = 1;
    // Emptied so that the zero expected below speaks for the second pass alone.
    world->eventQueueSize = 0;
    world->checkCollisions();
    EXPECT_EQ(flag.carrier, noTarget);
    EXPECT_EQ(flag.flagZ, 0);
    EXPECT_EQ(flag.flagCol, carrier.col);
    EXPECT_EQ(world->eventQueueSize, 0);
}

// What happens on a flag's tile depends on whose wizard stands there, whether the flag is at home
// and whether the wizard carries the other one. A capture needs the home flag in place beforehand:
// a carrier who returns it in this pass still holds the other flag afterwards and scores nothing.
TEST(Flags, TakeReturnAndCapture) {
    struct Case {
        const char* what;
        int wizard;           // who stands on team 0's flag tile
        bool flagAway;        // team 0's flag lies away from its base
        bool carriesOther;    // the wizard carries team 1's flag
        int carrier0, carrier1, teamScore;
        std::vector<std::string> events;
    } cases[] = {
        {"an enemy takes it", 1, false, false, 1, noTarget, 0, {"g1,0:11", "s7@(0,0)"}},
        {"an enemy takes it away from home", 3, true, false, 3, noTarget, 0, {"g3,0:11", "s7@(0,0)"}},
        {"a team-mate returns it", 2, true, false, noTarget, noTarget, 0, {"g2,0:13", "s8@(0,0)"}},
        {"a carrier returns it and does not capture", 0, true, true, noTarget, 0, 0, {"g0,0:13", "s8@(0,0)"}},
        {"a carrier at home captures", 0, false, true, noTarget, noTarget, 1, {"g0,0:14", "c0=1", "s11@(0,0)"}},
        {"a team-mate at home does nothing", 2, false, false, noTarget, noTarget, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field world(captureTheFlag);
        Team& flag = world->teams[0];
        Team& other = world->teams[1];
        // The base moves to a tile where none of the four wizards stands, so only the one placed
        // below meets the flag.
        flag.baseCol = 8;
        flag.baseRow = 1;
        flag.baseX = 34 * 8 + 34;
        flag.baseY = 36 + 17;
        flag.baseHeight = 1;
        if (c.flagAway) {
            flag.flagCol = 7;
            flag.flagRow = 3;
            flag.flagX = 34 * 7 + 34;
            // Odd columns sit half a tile, 18, lower: column 7, row 3 gives y 108 + 18 + 17 = 143,
            // while the base in even column 8, row 1 gives 36 + 17 = 53.
            flag.flagY = 36 * 3 + 18 + 17;
        } else {
            flag.flagCol = flag.baseCol;
            flag.flagRow = flag.baseRow;
            flag.flagX = flag.baseX;
            flag.flagY = flag.baseY;
        }
        flag.flagHeight = 1;
        placeWizard(*world, c.wizard, flag.flagCol, flag.flagRow);
        other.flagX = 5;  // off its base: its own follows its carrier
        if (c.carriesOther) other.carrier = c.wizard;
        world->checkCollisions();
        EXPECT_EQ(flag.carrier, c.carrier0);
        EXPECT_EQ(other.carrier, c.carrier1);
        EXPECT_EQ(flag.score, c.teamScore);
        EXPECT_EQ(world->wizards[c.wizard].score, c.teamScore);
        // Picks the returns and the capture, after which team 0's flag must lie at its base.
        if (c.carrier0 == noTarget && !c.events.empty()) {
            EXPECT_EQ(flag.flagX, flag.baseX);
            EXPECT_EQ(flag.flagCol, flag.baseCol);
        }
        if (c.teamScore == 1) {
            EXPECT_EQ(other.flagX, other.baseX) << "the captured flag goes home";
        }
        EXPECT_EQ(eventTexts(*world), c.events);
    }
}

// Wizards 1 and 3 are both enemies on the flag's tile. The first pass runs in reverse and gives
// the flag to 3, the second runs forward and gives it to 1.
TEST(Flags, TheFirstEnemyInVisitingOrderTakesIt) {
    for (int earlierTicks : {0, 1}) {
        Field world(captureTheFlag);
        Team& flag = world->teams[0];
        for (int w : {1, 3}) placeWizard(*world, w, flag.flagCol, flag.flagRow);
        for (int k = 0; k < earlierTicks; k++) world->checkCollisions();
        // The earlier pass has already handed the flag out and queued its events, so both are
        // cleared before the pass under test.
        flag.carrier = noTarget;
        world->eventQueueSize = 0;
        world->checkCollisions();
        EXPECT_EQ(flag.carrier, earlierTicks == 0 ? 3 : 1);
        // One message and one sound: the second enemy takes nothing.
        EXPECT_EQ(world->eventQueueSize, 2);
    }
}

// Health rises by two but not above 5: 2 gives 4, 4 gives 5 and 5 stays. The dead and the spawning
// can take a powerup, chickens and wizards who have quit cannot.
TEST(Powerups, TakingAPowerup) {
    struct Pickup {
        int type, health, state, quit;
        bool taken;
        int newHealth;
    } cases[] = {
        {invisibilityPowerup, 4, standing, 0, true, 4}, {speedPowerup, 4, walking, 0, true, 4},
        {healthPowerup, 2, standing, 0, true, 4},       {healthPowerup, 4, standing, 0, true, 5},
        {healthPowerup, 5, standing, 0, true, 5},       {damagePowerup, 4, dead, 0, true, 4},
        {rapidFirePowerup, 4, spawning, 0, true, 4},    {speedPowerup, 4, chicken, 0, false, 4},
        {speedPowerup, 4, standing, 1, false, 4},
    };
    for (const Pickup& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " state " << c.state);
        Field world;
        ServerWizard& w = world->wizards[1];
        w.health = c.health;
        w.state = c.state;
        w.quit = c.quit;
        // A speed powerup sets the timer to 1000 whatever was left on it; adding would give 1003.
        w.speedTimer = 3;
        Powerup& p = world->powerups[2];
        p.type = c.type;
        p.col = w.col;
        p.row = w.row;
        // Away from the wizard's own position: the pickup goes by tile, and the sound is placed at
        // the powerup's coordinates.
        p.x = 111;
        p.y = 222;
        p.timer = 200;
        world->checkCollisions();
        EXPECT_EQ(w.health, c.newHealth);
        EXPECT_EQ(p.type, c.taken ? noPowerup : c.type);
        EXPECT_EQ(p.timer, c.taken ? 625 : 200);
        // Ordered by powerup type, which counts from 1. Health has no timer, so a zero holds its
        // place and keeps the later types in step.
        const int timers[] = {w.invisibleTimer, w.speedTimer, 0, w.damageTimer, w.rapidFireTimer};
        if (c.taken && c.type != healthPowerup) {
            EXPECT_EQ(timers[c.type - 1], 1000);
        }
        EXPECT_EQ(eventTexts(*world),
                  c.taken ? std::vector<std::string>{"s10@(111,222)"} : std::vector<std::string>{});
    }
}

// With 3 points to win, reaching 3 is enough. A chicken fight looks only at the wizards' scores,
// including those of one who has quit; the team games look only at the teams', so a wizard's 9
// does not end them.
TEST(GameOver, AtThePointsToWin) {
    struct End {
        int gameType, wizardScore, teamScore;
        bool quit;
        int over;
    } cases[] = {
        {chickenFight, 2, 0, false, 0}, {chickenFight, 3, 0, false, 1},      {chickenFight, 3, 0, true, 1},
        {chickenFight, 2, 5, false, 0}, {teamChickenFight, 5, 2, false, 0}, {teamChickenFight, 0, 3, false, 1},
        {captureTheFlag, 0, 3, false, 1}, {captureTheFlag, 9, 2, false, 0},
    };
    for (const End& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << " " << c.wizardScore << " " << c.teamScore);
        TestWorld world(flatMap(4, 2), c.gameType, true, 3);
        addWizards(*world, 4, 3, 1);
        world->wizards[3].score = c.wizardScore;
        world->wizards[3].quit = c.quit ? 1 : 0;
        world->teams[1].score = c.teamScore;
        EXPECT_EQ(world->gameOver(), c.over);
    }
}

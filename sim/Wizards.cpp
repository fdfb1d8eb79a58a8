/*
 * Creates, spawns and moves wizards as a state machine advanced once per moveWizard call.
 * moveWizard stores the input, turns the aim and runs down the timers before acting on the state.
 * Standing and walking wizards go through step, which compares the next tile's height with the
 * current one to choose between walking, stopping, climbing, dropping and falling. Dead and
 * chicken wizards wait and return through spawn. Firing comes last, so a shot uses this tick's aim
 * and position.
 */
#include <cstdlib>
#include <cstring>

#include "sim/EventQueue.h"
#include "sim/Geometry.h"
#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"

namespace {
constexpr int spawnZ = -364;
constexpr int fallSpeed = 15;
constexpr int voidDeathZ = 62;
constexpr int respawnTicks = 130;
constexpr int spawnHealth = 4;
constexpr float carrierFactor = 0.8f;

void animate(ServerWizard& w) {
    w.frameTick = (w.frameTick + 1) % 3;
    if (w.frameTick == 0) w.frame = (w.frame + 1) % 4;
}

// Frames run 0 to 3 and a wizard at rest shows an odd one: 0 becomes 1 and 2 becomes 3.
void makeFrameOdd(ServerWizard& w) {
    if (w.frame % 2 == 0) w.frame = (w.frame + 1) % 4;
}

void makeFrameEven(ServerWizard& w) {
    if (w.frame % 2 != 0) w.frame = (w.frame + 1) % 4;
}

// Uses the next* values of the last step. A climb calls this two ticks later, so nothing may
// overwrite them in between.
void moveOntoNextTile(ServerWizard& w) {
    w.x = w.nextX;
    w.y = w.nextY;
    w.col = w.nextCol;
    w.row = w.nextRow;
    w.height = w.nextHeight;
}

// A bot never walks into a wall or off an edge: it turns its walk round instead.
void turnBotAround(ServerLevel& level, int i) {
    if (level.wizards[i].isBot == 0) return;
    RoBot& bot = level.bots[i];
    // Half a turn on the ring of 16 moves: 3 becomes 11, and 11 becomes 3.
    bot.wanderDir = (bot.wanderDir + 8) % 16;
    bot.wander = true;
}

void scoreVoidDeath(ServerLevel& level, int i) {
    ServerWizard& w = level.wizards[i];
    // Teams go by parity: even indices belong to team 0, odd ones to team 1.
    Team& own = level.teams[i % 2];
    Team& enemy = level.teams[1 - i % 2];
    if (level.gameType == chickenFight) {
        w.score--;
        queueScore(level, i, w.score);
    } else if (level.gameType == teamChickenFight) {
        w.score--;
        own.score--;
        own.suicides++;
        queueScore(level, i % 2, own.score);
    } else if (level.gameType == captureTheFlag) {
        own.suicides++;
        // A team's carrier is the wizard holding that team's flag, so the enemy's entry is the one
        // to clear.
        if (enemy.carrier == i) {
            enemy.carrier = noTarget;
            sendFlagHome(enemy);
            queueMessage(level, i, 0, messageCarrierVoid);
            queueSound(level, soundReturn, 0, 0);
        }
    }
}

// One step of a standing or walking wizard toward its input.
void step(ServerLevel& level, int i) {
    ServerWizard& w = level.wizards[i];
    const bool carriesEnemyFlag = level.gameType == captureTheFlag && level.teams[1 - i % 2].carrier == i;
    w.calculateSpeed(carriesEnemyFlag ? carrierFactor : 1.0f);
    tileUnderPoint(level, w.nextX, w.nextY, w.nextCol, w.nextRow);
    w.nextHeight = tileLevel(level, w.nextCol, w.nextRow);

    // From height 2, a tile of 4 or more blocks, 3 is climbed, 1 is a drop and 0 is the void. Bots
    // are turned back from the void before the falling branch can take them.
    if (w.nextHeight == w.height) {
        w.state = walking;
        w.x = w.nextX;
        w.y = w.nextY;
        w.col = w.nextCol;
        w.row = w.nextRow;
        animate(w);
    } else if (w.nextHeight >= w.height + 2 || (w.nextHeight == 0 && w.isBot != 0)) {
        w.state = standing;
        makeFrameOdd(w);
        turnBotAround(level, i);
    } else if (w.nextHeight == w.height + 1) {
        w.state = climbing;
        w.stateTick = 0;
        w.z = -12;
        makeFrameEven(w);
        queueSoundAt(level, soundHup, w.x, w.y);
    } else if (w.nextHeight == 0) {
        w.state = falling;
        // Measured from the void tile the wizard is moved onto next. From height 3 it starts at
        // -56 and passes voidDeathZ on the eighth tick, at 64.
        w.z = -16 * w.height - 8;
        moveOntoNextTile(w);
        makeFrameEven(w);
        queueSoundAt(level, soundWaaa, w.x, w.y);
    } else {
        w.state = dropping;
        // A drop from height 3 to 1 starts at -40 and lands on the third tick.
        w.z = -16 * (w.height - w.nextHeight) - 8;
        moveOntoNextTile(w);
        makeFrameEven(w);
    }
}

void countDown(int& timer) {
    if (timer > 0) timer--;
}
}  // namespace

void ServerLevel::createWizard(Color color, const char* name) {
    if (numWizards < 0 || numWizards >= maxPlayers) return;
    const int k = numWizards;
    ServerWizard& w = wizards[k];
    w.color = color;
    std::memset(w.name, 0, sizeof w.name);
    // Copies at most 23 characters; the memset leaves the last byte as terminator.
    if (name != nullptr) std::strncpy(w.name, name, sizeof w.name - 1);
    w.quit = 0;
    w.isBot = 0;
    w.score = 0;
    w.kills = 0;
    w.deaths = 0;
    w.suicides = 0;
    w.facing = 2;
    w.direction = 0;
    w.pitch = 0;
    for (Magic& bolt : w.magic) bolt.life = 0;
    // Comes after isBot is set, which spawn reads. spawn checks against maxPlayers, so it accepts
    // k before numWizards counts it.
    spawn(k);
    numWizards = k + 1;
}

void ServerLevel::spawn(int i) {
    if (i < 0 || i >= maxPlayers) return;
    ServerWizard& w = wizards[i];
    w.state = spawning;
    w.stateTick = 0;
    w.frame = 1;
    w.frameTick = 0;
    // Falling 15 a tick from -364, the wizard lands on the 25th tick.
    w.z = spawnZ;
    w.dx = 0;
    w.dy = 0;
    w.fire = 0;
    w.fireDelay = 0;
    w.health = spawnHealth;
    w.hitBy = noTarget;
    w.hitTimer = 0;
    w.invisibleTimer = 0;
    w.speedTimer = 0;
    w.damageTimer = 0;
    w.rapidFireTimer = 0;
    int col = 0;
    int row = 0;
    drawRandomPlace(*this, col, row);
    w.col = col;
    w.row = row;
    w.height = tileLevel(*this, col, row);
    w.x = 34 * col + 33.5f;
    w.y = static_cast<float>(tileCentreY(col, row));
    if (w.isBot != 0 && bots[i].kind == wrangler) bots[i].target = noTarget;
    queueSound(*this, soundWhee, tileCentreX(col), roundPosition(w.y));
}

void ServerLevel::moveWizard(int i, int dx, int dy, int turn, int tilt, bool fire) {
    if (i < 0 || i >= numWizards) return;
    ServerWizard& w = wizards[i];
    w.dx = dx;
    w.dy = dy;
    w.turn = turn;
    w.tilt = tilt;
    w.fire = fire ? 1 : 0;
    w.getDirection();

    countDown(w.fireDelay);
    countDown(w.invisibleTimer);
    countDown(w.speedTimer);
    countDown(w.damageTimer);
    // Rapid fire takes a second step off fireDelay, so the 13 ticks after a shot shrink to 7.
    if (w.rapidFireTimer > 0) {
        w.rapidFireTimer--;
        countDown(w.fireDelay);
    }
    if (w.hitTimer > 0) {
        w.hitTimer--;
        if (w.hitTimer == 0) w.hitBy = noTarget;
    }

    switch (w.state) {
    case standing:
        if (w.dx != 0 || w.dy != 0) step(*this, i);
        break;
    case walking:
        if (w.dx == 0 && w.dy == 0) {
            w.state = standing;
            makeFrameOdd(w);
        } else {
            step(*this, i);
        }
        break;
    case climbing:
        w.stateTick++;
        if (w.stateTick == 1) {
            w.z = -24;
        } else if (w.stateTick == 2) {
            // A level is 16 units, so -8 above the new tile is the same height as -24 above the
            // old one and the wizard does not jump.
            w.z = -8;
            moveOntoNextTile(w);
        } else if (w.stateTick >= 3) {
            w.z = 0;
            w.state = standing;
            makeFrameOdd(w);
        }
        break;
    case dropping:
        w.z += fallSpeed;
        if (w.z >= 0) {
            w.z = 0;
            w.state = standing;
            makeFrameOdd(w);
            queueSoundAt(*this, soundOof, w.x, w.y);
        }
        break;
    case falling:
        w.z += fallSpeed;
        if (w.z > voidDeathZ) {
            w.state = dead;
            w.stateTick = 0;
            w.suicides++;
            queueMessage(*this, i, 0, messageVoidFirst + std::rand() % 5);
            scoreVoidDeath(*this, i);
        }
        break;
    case chicken:
    case dead:
        if (w.state == chicken) {
            animate(w);
            // getDirection has just set facing from the aim, so this has to be redone every tick.
            w.facing = 8;
            // fire carries the pose here; the state test before fireMagic keeps it from casting a
            // bolt.
            w.fire = w.chickenPose;
        }
        w.stateTick++;
        if (w.stateTick >= respawnTicks) spawn(i);
        break;
    case spawning:
        w.z += fallSpeed;
        if (w.z >= 0) {
            w.z = 0;
            w.state = standing;
        }
        break;
    default:
        break;
    }

    // The state is read after the switch, so a wizard that died this tick cannot fire. fireMagic
    // stands last because calling it already uses up a bolt slot.
    if (w.fire != 0 && w.fireDelay < 1 && w.state != chicken && w.state != dead && w.fireMagic()) {
        queueSoundAt(*this, soundSpellCast, w.x, w.y);
    }
}

// What each bot kind does with its tick: think on its own tick of the cycle,
// act on all the others.
#include <cfloat>
#include <cstdlib>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"

namespace {

constexpr int attackRange = 8;  // kinds 3 and 4 wander instead of planning this close
constexpr int guardRange = 5;   // kinds 5 and 6 wander instead of planning this close
constexpr int fireChance = 10;  // one in this many acting ticks fires

bool invisible(const ServerWizard& w) { return w.invisibleTimer != 0; }

bool sameTeam(int a, int b) { return a % 2 == b % 2; }

bool flagAtHome(const Team& team) {
    return team.carrier == noTarget && team.flagX == team.baseX && team.flagY == team.baseY;
}

int stepsBetween(const ServerWizard& w, int col, int row) { return manhattan(w.col, w.row, col, row); }

void roll(RoBot& bot) { bot.wanderDir = rand() % 16; }

// Whether the nearest scan of a bot of `kind` passes over wizard c.
bool skippedByScan(const ServerLevel& level, int kind, int bot, int c) {
    const ServerWizard& w = level.wizards[c];
    if (w.quit != 0 || invisible(w) || w.state == dead || w.state == chicken) return true;
    switch (kind) {
        case wrangler: return level.gameType != chickenFight && sameTeam(c, bot);
        case chair: return w.state == falling || (level.gameType != chickenFight && sameTeam(c, bot));
        default: return w.state == falling || sameTeam(c, bot);
    }
}

// The nearest wizard that the bot's kind may hunt, measured on the ground;
// on equal distance the first met after the bot in index order.
int nearestScan(const ServerLevel& level, int bot) {
    const int kind = level.bots[bot].kind;
    const ServerWizard& me = level.wizards[bot];
    int best = noTarget;
    float bestDistance = FLT_MAX;
    for (int j = 1; j < level.numWizards; j++) {
        int c = (bot + j) % level.numWizards;
        if (skippedByScan(level, kind, bot, c)) continue;
        const ServerWizard& w = level.wizards[c];
        float ddx = w.x - me.x;
        float ddy = w.y - me.y;
        // A screen y difference stands for 17/9 as much ground as an x difference.
        float distance = 81 * ddx * ddx + 289 * ddy * ddy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

// The random pick of a kind-3 bot; drawing the wizard count means no target.
int randomPick(const ServerLevel& level, int bot) {
    for (;;) {
        int t = rand() % (level.numWizards + 1);
        if (t == level.numWizards) return noTarget;
        const ServerWizard& w = level.wizards[t];
        bool enemy = level.gameType == chickenFight || !sameTeam(t, bot);
        if (enemy && t != bot && w.state != falling && w.state != dead && w.quit == 0 && !invisible(w)) return t;
    }
}

// Plan a path to the tile unless it is close enough to wander toward instead.
void approach(ServerLevel& level, int bot, int col, int row, int range) {
    if (stepsBetween(level.wizards[bot], col, row) <= range) {
        level.bots[bot].wander = true;
    } else {
        level.aStar(bot, col, row);
    }
}

void think(ServerLevel& level, int bot) {
    RoBot& me = level.bots[bot];
    const ServerWizard* wizards = level.wizards;
    Team& own = level.teams[bot % 2];
    Team& enemy = level.teams[1 - bot % 2];
    switch (me.kind) {
        case bursar:
            roll(me);
            break;
        case wrangler: {
            roll(me);
            if (me.target != noTarget) {
                const ServerWizard& t = wizards[me.target];
                if (t.state == dead || t.state == chicken || t.quit != 0 || invisible(t)) me.target = noTarget;
            }
            if (me.target == noTarget) me.target = nearestScan(level, bot);
            break;
        }
        case lecturer: {
            me.wander = false;
            if (me.target != noTarget) {
                // A chicken is still fair game.
                const ServerWizard& t = wizards[me.target];
                if (t.state == dead || t.state == falling || t.quit != 0 || invisible(t)) me.target = noTarget;
            }
            if (me.target == noTarget) me.target = randomPick(level, bot);
            if (me.target == noTarget) {
                me.wander = true;
            } else {
                approach(level, bot, wizards[me.target].col, wizards[me.target].row, attackRange);
            }
            if (me.wander) roll(me);
            break;
        }
        case chair:
            me.wander = false;
            me.target = nearestScan(level, bot);
            if (me.target != noTarget) {
                approach(level, bot, wizards[me.target].col, wizards[me.target].row, attackRange);
            }
            if (me.wander) roll(me);
            break;
        case dean:
            me.wander = false;
            if (flagAtHome(own)) {
                approach(level, bot, own.baseCol, own.baseRow, guardRange);
                me.target = nearestScan(level, bot);
            } else if (own.carrier == noTarget) {
                level.aStar(bot, own.flagCol, own.flagRow);
                me.target = nearestScan(level, bot);
            } else {
                // A carrier falling into the void is about to lose the flag anyway.
                if (wizards[own.carrier].state != falling) me.target = own.carrier;
                approach(level, bot, own.flagCol, own.flagRow, guardRange);
            }
            if (me.wander) roll(me);
            break;
        case archchancellor:
            me.wander = false;
            me.target = nearestScan(level, bot);
            if (enemy.carrier == noTarget) {
                level.aStar(bot, enemy.flagCol, enemy.flagRow);
            } else if (enemy.carrier == bot) {
                // Near home with our own flag gone: no capture is possible, so hover.
                if (stepsBetween(wizards[bot], own.baseCol, own.baseRow) <= guardRange && !flagAtHome(own)) {
                    me.wander = true;
                } else {
                    level.aStar(bot, own.baseCol, own.baseRow);
                }
            } else {
                approach(level, bot, enemy.flagCol, enemy.flagRow, guardRange);
            }
            if (me.wander) roll(me);
            break;
        default:
            break;
    }
}

// Turn and tilt toward the aim the bot last worked out, the shorter way round.
void steer(const RoBot& me, const ServerWizard& w, int& turn, int& tilt) {
    tilt = w.pitch > me.aimPitch ? -1 : (w.pitch < me.aimPitch ? 1 : 0);
    int d = w.direction - me.aimDirection;
    if (d >= -24 && d <= 24) {
        turn = d > 0 ? -1 : (d < 0 ? 1 : 0);
    } else {
        turn = d > 0 ? 1 : -1;
    }
}

void followPath(RoBot& me, const ServerWizard& w, int& dx, int& dy) {
    if (me.moves.head != nullptr && me.moves.head->col == w.col && me.moves.head->row == w.row) {
        me.moves.deleteNode();
    }
    if (me.moves.head == nullptr) return;
    // The screen directions of the four steps, at running speed.
    static const int stepMove[4][2] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    const int* move = stepMove[me.moves.head->step & 3];
    dx = move[0];
    dy = move[1];
}

void aimAtTarget(ServerLevel& level, int bot) {
    RoBot& me = level.bots[bot];
    if (me.target == noTarget) return;
    const ServerWizard& from = level.wizards[bot];
    const ServerWizard& to = level.wizards[me.target];
    me.duelingShot(from.x, from.y, -16 * from.height, to.x, to.y, -16 * to.height);
}

void act(ServerLevel& level, int bot, int& dx, int& dy, int& turn, int& tilt, bool& fire) {
    RoBot& me = level.bots[bot];
    const ServerWizard& w = level.wizards[bot];
    switch (me.kind) {
        case bursar: {
            me.directionInput(dx, dy);
            fire = rand() % fireChance == 0;
            turn = rand() % 3 - 1;
            int r = rand() % 4;
            if (r < 3) {
                tilt = r - 1;
            } else {
                // Drift back toward level.
                tilt = w.pitch > 0 ? -1 : (w.pitch < 0 ? 1 : 0);
            }
            break;
        }
        case wrangler:
            me.directionInput(dx, dy);
            fire = rand() % fireChance == 0;
            aimAtTarget(level, bot);
            steer(me, w, turn, tilt);
            break;
        case lecturer:
        case chair:
        case dean:
        case archchancellor:
            if (me.wander) me.directionInput(dx, dy);
            fire = rand() % fireChance == 0;
            aimAtTarget(level, bot);
            steer(me, w, turn, tilt);
            if (me.target != noTarget && !me.wander) followPath(me, w, dx, dy);
            break;
        default:
            break;
    }
}

}  // namespace

void ServerLevel::botInput(int bot, int& dx, int& dy, int& turn, int& tilt, bool& fire) {
    if (bots[bot].kind == notABot) return;
    if (tick % thinkPeriod == 2 * bot) {
        think(*this, bot);  // a thinking bot stands still for the tick
    } else {
        act(*this, bot, dx, dy, turn, tilt, fire);
    }
}

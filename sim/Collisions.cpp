/*
 * Settles one tick's contacts between wizards, bolts, powerups and flags, and tells whether the
 * game is won. checkCollisions moves carried flags to their carriers, then resolves bolts,
 * powerups and finally flags, so a wizard turned chicken by a bolt can neither take a powerup nor
 * touch a flag in the same pass. The helpers change the level directly and queue the sounds,
 * messages and scores that go with it. Index parity gives the team: even wizards belong to team 0,
 * odd ones to team 1.
 */
#include <cstdlib>

#include "sim/EventQueue.h"
#include "sim/Geometry.h"
#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"

namespace {
constexpr int hitBoxHalfWidth = 21;
constexpr int hitBoxHalfHeight = 34;
constexpr int hitBoxCentreAboveFeet = 19;
constexpr int hitGlowTicks = 9;
constexpr int powerupTicks = 1000;
constexpr int maxHealth = 5;
constexpr int healthBonus = 2;
constexpr int powerupReturnTicks = 625;

bool canHurt(const ServerLevel& level, int s, int t) {
    return level.friendlyFire || level.gameType == chickenFight || t % 2 != s % 2;
}

// Unlike canHurt this ignores friendlyFire, so a teammate's bolt can do damage without making a
// bot turn on its own side.
bool opponents(const ServerLevel& level, int s, int t) {
    return level.gameType == chickenFight || t % 2 != s % 2;
}

bool insideHitBox(const Magic& bolt, const ServerWizard& t) {
    const int across = static_cast<int>(static_cast<double>(bolt.x) - t.x);
    if (across < -hitBoxHalfWidth || across > hitBoxHalfWidth) return false;
    // Screen y is foreshortened, so it is scaled by 17/9 to match x, and the cast drops the
    // fraction: a difference of 11 becomes 20 and hits, 12 becomes 22 and misses.
    const int along = static_cast<int>((static_cast<double>(bolt.y) - t.y) * 17 / 9);
    if (along < -hitBoxHalfWidth || along > hitBoxHalfWidth) return false;
    // A height level is 16 units and up is negative. Leaving the half unit aside, a bolt 19 above
    // the target's z gives 0, the middle of the box; 53 above gives -34 and 15 below gives 34, the
    // last values that hit.
    const int up = static_cast<int>(static_cast<double>(bolt.z) - 0.5) - 16 * bolt.height - t.z + 16 * t.height +
                   hitBoxCentreAboveFeet;
    return up >= -hitBoxHalfHeight && up <= hitBoxHalfHeight;
}

void creditChicken(ServerLevel& level, int s, int t) {
    ServerWizard& caster = level.wizards[s];
    Team& casterTeam = level.teams[s % 2];
    Team& victimTeam = level.teams[t % 2];
    const bool mate = s % 2 == t % 2;
    // A chicken fight scores per wizard, so queueScore gets the caster's index; the team game
    // passes the team's index instead.
    if (level.gameType == chickenFight) {
        caster.kills++;
        caster.score++;
        queueScore(level, s, caster.score);
        queueMessage(level, s, t, messageKillFirst + std::rand() % 5);
    } else if (level.gameType == teamChickenFight && !mate) {
        caster.kills++;
        caster.score++;
        casterTeam.score++;
        casterTeam.kills++;
        victimTeam.deaths++;
        queueMessage(level, s, t, messageKillFirst + std::rand() % 5);
        queueScore(level, s % 2, casterTeam.score);
    } else if (level.gameType == teamChickenFight) {
        // Caster and victim share a team here, so that one team loses a point and gains both a
        // suicide and a death.
        caster.score--;
        caster.suicides++;
        casterTeam.score--;
        casterTeam.suicides++;
        victimTeam.deaths++;
        queueMessage(level, s, t, messageTeamKillFirst + std::rand() % 3);
        queueScore(level, s % 2, casterTeam.score);
    } else if (level.gameType == captureTheFlag && !mate) {
        caster.kills++;
        casterTeam.kills++;
        victimTeam.deaths++;
        queueMessage(level, s, t, messageKillFirst + std::rand() % 5);
    } else if (level.gameType == captureTheFlag) {
        caster.suicides++;
        casterTeam.suicides++;
        victimTeam.deaths++;
        queueMessage(level, s, t, messageTeamKillFirst + std::rand() % 3);
    }
}

// A carrier's flag drops where it is; over the void it goes home at once.
void dropFlag(Team& flag) {
    flag.carrier = noTarget;
    flag.flagZ = 0;
    if (flag.flagHeight < 1) sendFlagHome(flag);
}

void hit(ServerLevel& level, int s, Magic& bolt, int t) {
    ServerWizard& target = level.wizards[t];
    target.hitBy = s;
    target.hitTimer = hitGlowTicks;
    bolt.life = 0;
    target.health--;
    // With the damage bonus a hit costs two: health 2 falls to 0 and health 1 to -1, so the test
    // for survival is "above 0", not "other than 0".
    if (level.wizards[s].damageTimer > 0) target.health--;
    const bool opposed = opponents(level, s, t);
    if (target.isBot != 0 && (level.bots[t].kind == wrangler || level.bots[t].kind == lecturer) && opposed) {
        level.bots[t].target = s;
    }
    if (level.wizards[s].isBot != 0 && level.bots[s].kind == wrangler && opposed) level.bots[s].target = t;
    if (target.health > 0) {
        queueSoundAt(level, soundSpellHit, target.x, target.y);
        return;
    }
    target.deaths++;
    target.state = chicken;
    target.facing = 8;
    target.stateTick = 0;
    target.chickenPose = std::rand() % 2;
    target.fire = target.chickenPose;
    target.frame = 0;
    target.invisibleTimer = 0;
    queueSoundAt(level, soundChicken, target.x, target.y);
    creditChicken(level, s, t);
    // A wizard can carry only the other team's flag: wizard 3 is on team 1, so teams[0] is
    // checked.
    Team& carried = level.teams[1 - t % 2];
    if (level.gameType == captureTheFlag && carried.carrier == t) {
        dropFlag(carried);
        queueMessage(level, t, 0, messageCarrierChicken);
        queueSound(level, soundReturn, 0, 0);
    }
}

void takePowerup(ServerLevel& level, ServerWizard& w, Powerup& p) {
    switch (p.type) {
    case invisibilityPowerup:
        // The timers are set, not added to, so a second pickup restarts the full time.
        w.invisibleTimer = powerupTicks;
        break;
    case speedPowerup:
        w.speedTimer = powerupTicks;
        break;
    case healthPowerup:
        w.health += healthBonus;
        if (w.health > maxHealth) w.health = maxHealth;
        break;
    case damagePowerup:
        w.damageTimer = powerupTicks;
        break;
    case rapidFirePowerup:
        w.rapidFireTimer = powerupTicks;
        break;
    default:
        break;
    }
    p.type = noPowerup;
    p.timer = powerupReturnTicks;
    queueSound(level, soundPower, p.x, p.y);
}

// Expects flag k to be uncarried and wizard w to stand on its tile. An enemy takes it, a teammate
// sends a displaced one home, and a teammate who finds it at home scores if carrying the other
// flag. One call does at most one of these, so a carrier who returns its own flag cannot score
// until a later pass.
void meetFlag(ServerLevel& level, int k, int w) {
    Team& flag = level.teams[k];
    Team& other = level.teams[1 - k];
    ServerWizard& wizard = level.wizards[w];
    if (w % 2 != k) {
        flag.carrier = w;
        queueMessage(level, w, 0, messageFlagTaken);
        queueSound(level, soundCapture, 0, 0);
    } else if (flag.flagX != flag.baseX || flag.flagY != flag.baseY) {
        sendFlagHome(flag);
        queueMessage(level, w, 0, messageFlagReturned);
        queueSound(level, soundReturn, 0, 0);
    } else if (other.carrier == w) {
        wizard.score++;
        flag.score++;
        other.carrier = noTarget;
        sendFlagHome(other);
        queueMessage(level, w, 0, messageFlagCaptured);
        queueScore(level, k, flag.score);
        queueSound(level, soundScore, 0, 0);
    }
}
}  // namespace

void ServerLevel::checkCollisions() {
    // The order flips on each call: four wizards are tried as 0, 1, 2, 3 and next time as 3, 2, 1,
    // 0, so ties do not keep favouring the same index or team.
    reverseOrder = !reverseOrder;
    int order[maxPlayers];
    const int n = wizardCount(*this);
    for (int j = 0; j < n; j++) order[j] = reverseOrder ? n - 1 - j : j;
    const int teamOrder[2] = {reverseOrder ? 1 : 0, reverseOrder ? 0 : 1};

    if (gameType == captureTheFlag) {
        for (Team& team : teams) {
            if (team.carrier < 0 || team.carrier >= n) continue;
            const ServerWizard& c = wizards[team.carrier];
            team.flagX = roundPosition(c.x);
            team.flagY = roundPosition(c.y);
            team.flagCol = c.col;
            team.flagRow = c.row;
            team.flagHeight = c.height;
            team.flagZ = c.z;
        }
    }

    for (int js = 0; js < n; js++) {
        const int s = order[js];
        if (wizards[s].quit != 0) continue;
        for (Magic& bolt : wizards[s].magic) {
            if (bolt.life <= 0) continue;
            for (int jt = 0; jt < n; jt++) {
                const int t = order[jt];
                const ServerWizard& target = wizards[t];
                if (target.quit != 0 || target.state == dead || target.state == chicken) continue;
                if (t == s || !canHurt(*this, s, t) || !insideHitBox(bolt, target)) continue;
                hit(*this, s, bolt, t);
            }
        }
    }

    for (int j = 0; j < n; j++) {
        ServerWizard& w = wizards[order[j]];
        if (w.quit != 0 || w.state == chicken) continue;
        for (Powerup& p : powerups) {
            if (p.type > 0 && p.col == w.col && p.row == w.row) takePowerup(*this, w, p);
        }
    }

    if (gameType != captureTheFlag) return;
    for (int k : teamOrder) {
        Team& flag = teams[k];
        // A carrier who has quit loses the flag before the wizards are tried, so another one on
        // the flag's tile can reach it in the same pass.
        if (flag.carrier >= 0 && flag.carrier < n && wizards[flag.carrier].quit != 0) dropFlag(flag);
        for (int j = 0; j < n; j++) {
            const int w = order[j];
            const ServerWizard& wizard = wizards[w];
            // The carrier is tested anew for each wizard because meetFlag may just have set it;
            // after a pick-up nobody else can touch this flag in the pass.
            if (wizard.quit != 0 || flag.carrier != noTarget || wizard.state == chicken || wizard.state == dead) continue;
            if (wizard.col != flag.flagCol || wizard.row != flag.flagRow) continue;
            meetFlag(*this, k, w);
        }
    }
}

// Individual scores decide a chicken fight and team scores the other types; going past pointsToWin
// counts as well as meeting it exactly.
int ServerLevel::gameOver() {
    if (gameType == chickenFight) {
        for (int i = 0; i < wizardCount(*this); i++) {
            if (wizards[i].score >= pointsToWin) return 1;
        }
        return 0;
    }
    return teams[0].score >= pointsToWin || teams[1].score >= pointsToWin ? 1 : 0;
}
